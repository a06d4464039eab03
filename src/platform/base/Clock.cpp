#include "platform/base/Clock.h"

#include <cmath>

int64_t secondsToUs(double seconds) {
    if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX / 4 : 0;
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
