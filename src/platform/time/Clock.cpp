#include "platform/time/Clock.h"

#include <cmath>

#include "platform/object/Engine.h"

int64_t secondsToUs(double seconds) {
    // Far beyond any session (and beyond what an int64 of microseconds holds): "never".
    constexpr double kNever = double(INT64_MAX / 4) * 1e-6;
    if (std::isnan(seconds)) return 0;
    if (seconds >= kNever) return INT64_MAX / 4;
    if (seconds <= -kNever) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

void Clock::advance(int64_t realDeltaUs) {
    ++frame;
    unscaledDeltaUs = realDeltaUs;
    realUs += realDeltaUs;
    float s = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    deltaUs = s == 1.0f ? realDeltaUs : static_cast<int64_t>(std::llround(static_cast<double>(realDeltaUs) * s));
    scaledUs += deltaUs;
    fixedAccUs += deltaUs;
}

namespace Time {
static Clock& clock() { return Engine::current().clock(); }
float timeScale() { return clock().scale; }
void setTimeScale(float scale) { clock().scale = scale; }
float deltaTime() {
    return clock().inFixedStep ? usToSeconds(Clock::kFixedStepUs) : usToSeconds(clock().deltaUs);
}
float unscaledDeltaTime() { return usToSeconds(clock().unscaledDeltaUs); }
float time() { return usToSeconds(clock().scaledUs); }
float realtimeSinceStartup() { return usToSeconds(clock().realUs); }
float fixedDeltaTime() { return usToSeconds(Clock::kFixedStepUs); }
int64_t frameCount() { return clock().frame; }
}  // namespace Time
