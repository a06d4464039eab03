/*
 * Keeps game time in whole microseconds and offers it as seconds through Time, which needs a
 * current engine. Each advance adds one frame to the real and scaled totals and to the accumulator
 * for fixed steps.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"

int64_t secondsToUs(double seconds) {
    // NaN would pass through the clamp, and llround has no defined result for it. Otherwise 0.5 s
    // becomes 500000.
    if (std::isnan(seconds)) return 0;
    const double limit = static_cast<double>(Clock::kMaxSpanUs);
    return static_cast<int64_t>(std::llround(std::clamp(seconds * 1e6, -limit, limit)));
}

void Clock::advance(int64_t realDeltaUs) {
    ++frame;
    realDeltaUs = std::clamp<int64_t>(realDeltaUs, 0, kMaxFrameUs);
    unscaledDeltaUs = realDeltaUs;
    realUs += realDeltaUs;
    // A zero, negative, infinite or NaN scale stops scaled time while real time runs on. At 0.5, a
    // frame of 16000 us adds 8000.
    double s = std::isfinite(scale) && scale > 0.0f ? scale : 0.0;
    deltaUs = std::llround(std::min(static_cast<double>(realDeltaUs) * s, static_cast<double>(kMaxFrameUs)));
    scaledUs += deltaUs;
    // Capped so that slow frames cannot pile up an ever longer backlog of fixed steps.
    fixedAccUs = std::min(fixedAccUs + deltaUs, kMaxFrameUs);
}

namespace Time {
static Clock& clock() { return Engine::current().clock(); }
float timeScale() { return clock().scale; }
void setTimeScale(float scale) { clock().scale = scale; }
float deltaTime() {
    // Inside a fixed step the caller gets the step's length, not the frame's.
    return clock().inFixedStep ? usToSeconds(Clock::kFixedStepUs) : usToSeconds(clock().deltaUs);
}
float unscaledDeltaTime() { return usToSeconds(clock().unscaledDeltaUs); }
float time() { return usToSeconds(clock().scaledUs); }
float realtimeSinceStartup() { return usToSeconds(clock().realUs); }
float fixedDeltaTime() { return usToSeconds(Clock::kFixedStepUs); }
int64_t frameCount() { return clock().frame; }
}  // namespace Time
