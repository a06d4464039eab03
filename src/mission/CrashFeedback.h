#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class CanvasGroup;
class Image;
class ParticleSystem;
class Text;

// What a crash that does not end the mission looks like: the sleigh stops where it hit, snow
// bursts from it, the camera shakes, the obstacle's count comes up ("2/3") and the screen fades
// to white; behind the white the sleigh goes back to the last checkpoint, and the picture fades
// in again. The count stays up a moment longer.
class CrashFeedback : public Component {
public:
    static inline Ref<CrashFeedback> instance;
    static constexpr float kFadeOutSeconds = 0.3f, kFadeInSeconds = 0.35f, kShakeSeconds = 0.4f;
    static constexpr float kCountSeconds = 1.6f;

    Ref<Image> Fade;
    Ref<CanvasGroup> CountPanel;
    Ref<Text> CountValue;
    Ref<ParticleSystem> Snow;
    Ref<Object> CameraRig;
    float shakeMetres = 0.35f;

    void Awake() override { instance = this; }
    void Start() override;
    void LateUpdate() override;
    void fields(Fields& f) override;

    // The crash of the sleigh into an obstacle whose count is now `count` (of `limit`); the
    // reset to the checkpoint comes once the screen is white.
    void Crashed(int count, int limit);
    bool resetting() const { return resetting_; }

private:
    Sequence Crashing();
    void hold(bool still);

    float shakeLeft_ = 0.0f;
    float countLeft_ = 0.0f;
    bool resetting_ = false;
    bool holding_ = false;
};
