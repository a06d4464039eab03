/*
 * Stateless arithmetic that turns tuning, road speed and throttle into an engine speed, and then
 * into shares of torque and pull. The later functions count on the ordered bounds that sanitized
 * leaves behind.
 */
#include "platform/vehicle/EngineModel.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {
float safe(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }
constexpr float kPi = 3.14159265f;
constexpr float kFadeShare = 0.05f;  // the pull fades over the last 5% below top speed
}  // namespace

EngineTuning sanitized(EngineTuning t) {
    t.maxspeed = safe(t.maxspeed, 0.0f);
    t.engineTorque = safe(t.engineTorque, 0.0f);
    t.minEngineRPM = safe(t.minEngineRPM, 0.0f);
    t.maxEngineRPM = safe(t.maxEngineRPM, t.minEngineRPM);
    if (t.maxEngineRPM < t.minEngineRPM) std::swap(t.minEngineRPM, t.maxEngineRPM);
    return t;
}

float targetRPM(const EngineTuning& t, float speedKmh, float throttle) {
    float share = t.maxspeed > 0.0f ? std::min(1.0f, std::fabs(speedKmh) / t.maxspeed) : 0.0f;
    // Road speed counts for 85% and throttle for 15%: full throttle at rest with the default
    // tuning gives 1500 + 3500 * 0.15 = 2025 rpm.
    float rev = std::clamp(0.85f * share + 0.15f * std::clamp(throttle, 0.0f, 1.0f), 0.0f, 1.0f);
    return t.minEngineRPM + (t.maxEngineRPM - t.minEngineRPM) * rev;
}

float torqueShare(const EngineTuning& t, float rpm) {
    float span = t.maxEngineRPM - t.minEngineRPM;
    float x = span > 0.0f ? std::clamp((rpm - t.minEngineRPM) / span, 0.0f, 1.0f) : 0.5f;
    return 0.9f + 0.1f * std::sin(kPi * x);
}

float speedLimiter(float topKmh, float speedKmh) {
    if (topKmh <= 0.0f) return 0.0f;
    // At topKmh 45 the fade is 2.25 km/h wide, so 43.875 km/h leaves half the pull.
    return std::clamp((topKmh - speedKmh) / (kFadeShare * topKmh), 0.0f, 1.0f);
}

}  // namespace vehicle
