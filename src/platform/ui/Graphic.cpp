/*
 * Runs a graphic's opacity fade and mixes its draw colour. CrossFadeAlpha records the fade and
 * takes the first step itself; Update takes the later ones, on the scaled or unscaled delta, until
 * stepFade lands on the target and clears the active flag.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/ui/UiLayout.h"

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    if (target == alpha_) {
        fade_.active = false;
        return;
    }
    // The negated comparison also catches a NaN duration, which takes the target at once just as
    // zero or less does.
    if (!gameObject().activeInHierarchy() || !(duration > 0.0f)) {
        fade_.active = false;
        alpha_ = target;
        return;
    }
    const Clock& clock = gameObject().engine().clock();
    fade_ = {true, ignoreTimeScale, alpha_, target, 0, secondsToUs(duration), clock.frame};
    // Like any timed step, the fade takes its first step in the frame that starts it.
    int64_t scaled = clock.inFixedStep ? Clock::kFixedStepUs : clock.deltaUs;
    stepFade(ignoreTimeScale ? clock.unscaledDeltaUs : scaled);
}

void Graphic::SetAlpha(float alpha) {
    fade_.active = false;
    alpha_ = alpha;
}

void Graphic::stepFade(int64_t deltaUs) {
    fade_.elapsedUs += deltaUs;
    float t = std::clamp(float(double(fade_.elapsedUs) / double(fade_.durationUs)), 0.0f, 1.0f);
    alpha_ = fade_.from + (fade_.to - fade_.from) * t;
    if (fade_.elapsedUs >= fade_.durationUs) {
        alpha_ = fade_.to;
        fade_.active = false;
    }
}

void Graphic::Update() {
    const Clock& clock = gameObject().engine().clock();
    // CrossFadeAlpha has already taken the step for its own frame; without the frame check a fade
    // could advance twice in it.
    if (!fade_.active || fade_.startFrame == clock.frame) return;
    stepFade(fade_.realTime ? clock.unscaledDeltaUs : clock.deltaUs);
}

void Graphic::OnDisable() { fade_.active = false; }

glm::vec4 Graphic::drawColor(const UiElement& e) const {
    glm::vec4 c = color * e.tint;
    c.a *= std::clamp(alpha_, 0.0f, 1.0f) * e.alpha;
    return c;
}

void Graphic::fields(Fields& f) { f("color", color)("raycastTarget", raycastTarget); }
