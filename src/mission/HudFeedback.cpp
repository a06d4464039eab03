/*
 * Polls the gift count and the countdown every frame and turns changes into label animation. Start
 * counts the level's gifts and remembers the timer's normal colour; LateUpdate then runs two
 * independent steps. Each step keeps the seconds since its last event and sets them back to 0 when
 * the watched value calls for it. Both clocks begin at 1e9, so nothing moves before a first event.
 */
#include "mission/HudFeedback.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "mission/CollectGift.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "platform/content/Fields.h"
#include "platform/object/Time.h"
#include "platform/ui/Text.h"

void HudFeedback::fields(Fields& f) {
    f("GiftCount", GiftCount)("GiftTotal", GiftTotal)("PlusOne", PlusOne)("TimerText", TimerText)(
        "warningColor", warningColor);
}

void HudFeedback::Start() {
    GameManager* gm = GameManager::Instance();
    int total = gm && gm->Levels ? int(gm->Levels->GetComponentsInChildren<CollectGift>().size()) : 0;
    MissionRecord::current().giftsInLevel = total;
    if (GiftTotal) GiftTotal->text = total > 0 ? "/" + std::to_string(total) : "";
    if (PlusOne) PlusOne->SetAlpha(0);
    if (TimerText) timerColor_ = TimerText->color;
}

void HudFeedback::LateUpdate() {
    float dt = Time::deltaTime();
    showGifts(dt);
    showTimer(dt);
}

void HudFeedback::setScale(Object& o, float scale) {
    glm::vec3 wanted(scale);
    if (o.transform.localScale.get() != wanted) o.transform.localScale = wanted;
}

// A pick-up: the count swells and settles, a "+1" rises from it and fades.
void HudFeedback::showGifts(float dt) {
    int count = PlayerSpawner::instance ? PlayerSpawner::instance->GiftperMissionCount : seen_;
    // Only a rise starts the animation; a count that falls is taken over silently.
    if (count > seen_) sincePickup_ = 0;
    seen_ = count;
    sincePickup_ += dt;
    // Half a sine wave: at 0.175 s the pulse is 1 and the count stands at 1.5 times its size, and
    // by 0.35 s it is back to normal.
    float pulse = sincePickup_ < kPulseSeconds ? std::sin(glm::pi<float>() * sincePickup_ / kPulseSeconds) : 0.0f;
    if (GiftCount) setScale(GiftCount->gameObject(), 1.0f + 0.5f * pulse);
    if (PlusOne) {
        float t = std::min(1.0f, sincePickup_ / kRiseSeconds);
        PlusOne->SetAlpha(1.0f - t);
        glm::vec3 rise(0.0f, 46.0f * t, 0.0f);
        if (PlusOne->transform().localPosition.get() != rise) PlusOne->transform().localPosition = rise;
    }
}

// The last ten seconds: red, and a beat each time the label counts down.
void HudFeedback::showTimer(float dt) {
    if (!TimerText) return;
    MissionController* mission = MissionController::instance.get();
    float left = mission ? mission->countdownTime : 1e9f;
    // A stopped clock gives no warning, except at zero: the countdown clears timeOn itself there,
    // and the label stays red.
    bool warn = mission && left <= kWarnFrom && (mission->timeOn || left <= 0.0f);
    if (warn && left != lastTime_) sinceBeat_ = 0;
    lastTime_ = left;
    warning_ = warn;
    sinceBeat_ += dt;
    TimerText->color = warn ? warningColor : timerColor_;
    // Falls in a straight line from each tick: after 0.1 s the beat is 0.75 and the label 1.225
    // times its size.
    float beat = warn && sinceBeat_ < kBeatSeconds ? 1.0f - sinceBeat_ / kBeatSeconds : 0.0f;
    setScale(TimerText->gameObject(), 1.0f + 0.3f * beat);
}
