#include "platform/base/Clock.h"

#include <cmath>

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
