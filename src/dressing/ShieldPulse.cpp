/*
 * pulseTime_ runs up to cycleDuration_ and back to 0, and its share of the cycle sets the alpha:
 * halfway, with a minAlpha of 0.2, it is 0.6. The direction starts at -1, so the first frame with
 * time in it drops below 0, turns the swing upwards and draws a new cycle.
 */
#include "dressing/ShieldPulse.h"

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/object/Random.h"
#include "platform/render/Renderer.h"
#include "platform/base/Log.h"
#include "platform/base/Clock.h"

void ShieldPulse::fields(Fields& f) {
    f("minAlpha", minAlpha)("minPulseTime", minPulseTime)("maxPulseTime", maxPulseTime)("mainRenderer", mainRenderer);
}

void ShieldPulse::drawCycle() {
    cycleDuration_ = Random::Range(minPulseTime, maxPulseTime);
    if (cycleDuration_ > 0.0f) return;
    // The alpha would divide by zero (or run backwards) from here on.
    stopped_ = true;
    Log::line("ShieldPulse on " + gameObject().path() + ": a pulse of " + std::to_string(cycleDuration_) +
              " s cannot swing; the shield holds still");
}

void ShieldPulse::Start() { drawCycle(); }

void ShieldPulse::Update() {
    if (stopped_) return;
    pulseTime_ += Time::deltaTime() * pulseDirection_;
    if (mainRenderer)
        mainRenderer->material().SetColor("_Color", {1.0f, 1.0f, 1.0f, Lerp(minAlpha, 1.0f, pulseTime_ / cycleDuration_)});
    if (pulseTime_ > cycleDuration_) {
        pulseDirection_ = -pulseDirection_;
    } else if (pulseTime_ < 0.0f) {
        pulseDirection_ = -pulseDirection_;
        // Drawn only at the bottom, where pulseTime_ is near 0, so a new duration hardly shifts
        // the alpha.
        drawCycle();
    }
}
