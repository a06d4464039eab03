#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// What the HUD shows of the mission beyond its counters: the level's gift total beside the
// count ("/17"), a pulse of the count and a rising "+1" at each pick-up, and, from 10 seconds
// left, a red timer that beats with every second. It watches the count and the countdown; it
// writes neither.
class HudFeedback : public Component {
public:
    static constexpr float kPulseSeconds = 0.35f, kRiseSeconds = 0.9f, kBeatSeconds = 0.4f;
    static constexpr float kWarnFrom = 10.0f;

    Ref<Text> GiftCount;
    Ref<Text> GiftTotal;
    Ref<Text> PlusOne;
    Ref<Text> TimerText;
    glm::vec4 warningColor{1.0f, 0.3f, 0.3f, 1.0f};

    void Start() override;
    void LateUpdate() override;  // after this frame's countdown step
    void fields(Fields& f) override;

    bool warning() const { return warning_; }

private:
    void showGifts(float dt);
    void showTimer(float dt);
    static void setScale(Object& o, float scale);

    int seen_ = 0;
    float sincePickup_ = 1e9f;
    float sinceBeat_ = 1e9f;
    float lastTime_ = -1.0f;
    bool warning_ = false;
    glm::vec4 timerColor_{1.0f};
};
