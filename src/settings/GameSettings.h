#pragma once
#include <algorithm>
#include <vector>

#include "platform/content/FieldReader.h"
#include "platform/object/Component.h"

class AudioSource;
class Image;
class Slider;
class Text;

// The sound part of the settings panel.
struct SoundStuff {
    float _SoundVolume = 0.9f;  // the volume while none has been saved
    Ref<Slider> SoundSlider;
    std::vector<Ref<Image>> image;  // level icons: 0 muted, 1 low, 2 medium, 3 high
    Ref<AudioSource> _BackgrounMusic;  // empty: the source on the object named "BackgroundMusic"
    int musicbootToInt = 0;  // the music state last read from the store, 1 on, 0 off
    Ref<Object> MusicOnToggle;  // shown while the music is on

    void fields(Fields& f);
};

struct BrightnessSettings {
    Ref<Slider> BrightnessSlider;
    Ref<Image> BrightnessScreen;  // full screen; its opacity is the brightness value

    void fields(Fields& f);
};

struct Controls {
    Ref<Text> ActivatedController;
    Ref<Object> ControllerStuff;
    Ref<Object> ControllerMainButton;
    Ref<Text> ControllerVehicleText;  // the name of the chosen driving control

    void fields(Fields& f);
};

// The settings panel: master volume with a four-step level icon, background music on or off,
// screen brightness through a darkening overlay, and the kind of on-screen driving control.
// At creation it applies what the store holds; every change the player makes takes effect at
// once and is written to the store.
class GameSettings : public Component {
public:
    SoundStuff SoundSettings;
    int health = 0;
    int maxHealth = 100;
    BrightnessSettings _BrightnessSettings;
    bool ControllersForVehicleBool = false;
    Controls _Controls;

    void Awake() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void SoundVolume();
    void BackgroundMusicToggle();
    void BrightnessManagement();
    void SetMobileController(int index);
    void Brightness();
    void ControlText();

private:
    void SoundSetting();
    void SetMusic(bool on);  // plays or stops the music, and shows or hides its toggle
    void ShowLevelIcon(float volume);
    void FadeOverlay(float opacity);
};

template <>
struct FieldCodec<SoundStuff> : RecordCodec<SoundStuff> {};
template <>
struct FieldCodec<BrightnessSettings> : RecordCodec<BrightnessSettings> {};
template <>
struct FieldCodec<Controls> : RecordCodec<Controls> {};
