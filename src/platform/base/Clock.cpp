/*
 * Turns real frame time into scaled time and a backlog for fixed steps, clamping values before
 * they are added or converted.
 */
#include "platform/base/Clock.h"

#include <algorithm>
#include <cmath>

int64_t secondsToUs(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double limit = static_cast<double>(Clock::kMaxSpanUs);
    return static_cast<int64_t>(std::llround(std::clamp(seconds * 1e6, -limit, limit)));
}

void Clock::advance(int64_t realDeltaUs) {
    ++frame;
    realDeltaUs = std::clamp<int64_t>(realDeltaUs, 0, kMaxFrameUs);
    unscaledDeltaUs = realDeltaUs;
    realUs += realDeltaUs;
    double s = std::isfinite(scale) && scale > 0.0f ? scale : 0.0;
    // Capped again because the scale can lengthen a frame: 300000 us at scale 5 counts as 1000000.
    deltaUs = std::llround(std::min(static_cast<double>(realDeltaUs) * s, static_cast<double>(kMaxFrameUs)));
    scaledUs += deltaUs;
    fixedAccUs = std::min(fixedAccUs + deltaUs, kMaxFrameUs);
}
