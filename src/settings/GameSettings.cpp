#include "settings/GameSettings.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleControlSettings.h"
#include "settings/StoredSettings.h"

namespace {
// The controller's name, by value: as the player picks it, and as a later panel shows it.
constexpr const char* kChosenLabel[] = {"Touch", "Gyro", "Steering", "Joystick"};
constexpr const char* kCreationLabel[] = {"Touch", "Gyro", "SteeringWheel", "Joystick"};

int storedMusic() { return StoredSettings::choice(PrefKeys::Music, {0, 1}); }
int storedController() { return StoredSettings::choice(PrefKeys::Controller, {0, 1, 2, 3}); }

// Shows a slider at a value and answers what it shows (its range may be narrower than 0 to 1).
float showOn(const Ref<Slider>& slider, float value) {
    if (!slider) return value;
    slider->SetValueWithoutNotify(value);
    return StoredSettings::clampUnit(slider->value, value);
}
}  // namespace

void SoundStuff::fields(Fields& f) {
    f("_SoundVolume", _SoundVolume)("SoundSlider", SoundSlider)("image", image)("_BackgrounMusic", _BackgrounMusic)(
        "musicbootToInt", musicbootToInt)("MusicOnToggle", MusicOnToggle);
}

void BrightnessSettings::fields(Fields& f) { f("BrightnessSlider", BrightnessSlider)("BrightnessScreen", BrightnessScreen); }

void Controls::fields(Fields& f) {
    f("ActivatedController", ActivatedController)("ControllerStuff", ControllerStuff)(
        "ControllerMainButton", ControllerMainButton)("ControllerVehicleText", ControllerVehicleText);
}

void GameSettings::fields(Fields& f) {
    f("SoundSettings", SoundSettings)("health", health)("maxHealth", maxHealth)("_BrightnessSettings", _BrightnessSettings)(
        "ControllersForVehicleBool", ControllersForVehicleBool)("_Controls", _Controls);
}

void GameSettings::methods(Methods& m) {
    m("SoundVolume", &GameSettings::SoundVolume)("BackgroundMusicToggle", &GameSettings::BackgroundMusicToggle)(
        "BrightnessManagement", &GameSettings::BrightnessManagement)("SetMobileController", &GameSettings::SetMobileController)(
        "Brightness", &GameSettings::Brightness)("ControlText", &GameSettings::ControlText);
}

void GameSettings::Awake() {
    SoundSetting();
    Brightness();
    ControlText();
}

// The level icons, set in order 0 to 3: one shown, the others hidden. A volume just above
// silence leaves them as they were.
void GameSettings::ShowLevelIcon(float v) {
    int shown;
    if (v >= 0.75f)
        shown = 3;
    else if (v >= 0.4f)
        shown = 2;
    else if (v >= 0.1f)
        shown = 1;
    else if (v == 0.0f)
        shown = 0;
    else
        return;
    for (size_t i = 0; i < SoundSettings.image.size() && i < 4; ++i)
        if (Image* icon = SoundSettings.image[i].get()) icon->gameObject().SetActive(int(i) == shown);
}

void GameSettings::SoundSetting() {
    SoundStuff& s = SoundSettings;
    float v = showOn(s.SoundSlider, StoredSettings::unit(PrefKeys::Sound, s._SoundVolume));
    AudioListener::setVolume(v);
    ShowLevelIcon(v);
    if (!s._BackgrounMusic)
        if (Object* named = gameObject().engine().Find("BackgroundMusic")) s._BackgrounMusic = named->GetComponent<AudioSource>();
    // The panel owns the music from here on: it plays only when the store says so, and showing
    // its object again does not start it behind the panel's back.
    if (s._BackgrounMusic) s._BackgrounMusic->playOnAwake = false;
    s.musicbootToInt = storedMusic();
    SetMusic(s.musicbootToInt == 1);
}

void GameSettings::SetMusic(bool on) {
    SoundStuff& s = SoundSettings;
    if (s._BackgrounMusic) {
        if (on)
            s._BackgrounMusic->Play();
        else
            s._BackgrounMusic->Stop();
    }
    if (s.MusicOnToggle) s.MusicOnToggle->SetActive(on);
}

void GameSettings::Brightness() {
    BrightnessSettings& b = _BrightnessSettings;
    if (b.BrightnessScreen) b.BrightnessScreen->gameObject().SetActive(true);
    // The slider stops short of full darkness; a stored value past its end is read as its end.
    float top = b.BrightnessSlider ? b.BrightnessSlider->maxValue : 1.0f;
    FadeOverlay(showOn(b.BrightnessSlider, StoredSettings::unit(PrefKeys::Brightness, PrefKeys::Brightness.absent, top)));
}

void GameSettings::ControlText() {
    if (!ControllersForVehicleBool) return;
    int c = storedController();
    if (_Controls.ControllerVehicleText) _Controls.ControllerVehicleText->text = kCreationLabel[c];
    // The saved choice also goes to the vehicle package, which starts each run on touch buttons.
    VehicleControlSettings::setMobileControl(c);
}

void GameSettings::SoundVolume() {
    SoundStuff& s = SoundSettings;
    if (!s.SoundSlider) return;
    float v = StoredSettings::clampUnit(s.SoundSlider->value, s._SoundVolume);
    AudioListener::setVolume(v);
    Prefs::Set(PrefKeys::Sound, v);
    ShowLevelIcon(StoredSettings::unit(PrefKeys::Sound, s._SoundVolume));
}

void GameSettings::BackgroundMusicToggle() {
    SoundSettings.musicbootToInt = storedMusic();
    if (SoundSettings.musicbootToInt == 1) {
        SetMusic(false);
        Prefs::Set(PrefKeys::Music, 0);
    } else {
        SetMusic(true);
        Prefs::Set(PrefKeys::Music, 1);
    }
}

void GameSettings::BrightnessManagement() {
    BrightnessSettings& b = _BrightnessSettings;
    if (!b.BrightnessSlider) return;
    float a = StoredSettings::clampUnit(b.BrightnessSlider->value, 0.0f);
    Prefs::Set(PrefKeys::Brightness, a);
    FadeOverlay(a);
}

// Over 0.2 s of real time, so that it also runs while the game is paused.
void GameSettings::FadeOverlay(float opacity) {
    if (_BrightnessSettings.BrightnessScreen) _BrightnessSettings.BrightnessScreen->CrossFadeAlpha(opacity, 0.2f, true);
}

void GameSettings::SetMobileController(int index) {
    if (!ControllersForVehicleBool || index < 0 || index > 3) return;
    VehicleControlSettings::setMobileControl(index);
    Prefs::Set(PrefKeys::Controller, index);
    if (_Controls.ControllerVehicleText) _Controls.ControllerVehicleText->text = kChosenLabel[index];
}
