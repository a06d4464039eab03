#pragma once
#include "platform/object/Component.h"

class Renderer;

// A transparent shield that breathes: its renderer's alpha swings between minAlpha and 1, each
// pulse lasting a cycle drawn afresh at the bottom of the swing.
class ShieldPulse : public Component {
public:
    float minAlpha = 0.0f;
    float minPulseTime = 0.0f, maxPulseTime = 0.0f;  // seconds
    Ref<Renderer> mainRenderer;

    static float Lerp(float min, float max, float percentageBetween) {
        return min + (max - min) * percentageBetween;
    }

    float cycleDuration() const { return cycleDuration_; }
    float pulseTime() const { return pulseTime_; }
    float pulseDirection() const { return pulseDirection_; }

    void Start() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    void drawCycle();

    float cycleDuration_ = 0.0f;
    float pulseTime_ = 0.0f;
    float pulseDirection_ = -1.0f;
    bool stopped_ = false;  // a cycle of no length: the shield holds still
};
