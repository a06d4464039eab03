#pragma once

// The sleigh's engine, in the package's units: road speed in km/h, torque in N·m, engine speed
// in revolutions per minute. One fixed gear: the engine sweeps from minEngineRPM at rest to
// maxEngineRPM at top speed (maxspeed), and its pull fades out just below top speed, so that the
// top speed is exactly what the tuning says.
namespace vehicle {

struct EngineTuning {
    float maxspeed = 45.0f;
    float engineTorque = 1000.0f;
    float minEngineRPM = 1500.0f;
    float maxEngineRPM = 5000.0f;
};

// Tuning as written by game code, made safe: no negatives, no NaN, bounds in order.
EngineTuning sanitized(EngineTuning t);

// The engine speed it settles at for this road speed (km/h, either direction) and throttle (0 to 1).
float targetRPM(const EngineTuning& t, float speedKmh, float throttle);

// The share of the full torque the engine gives at this engine speed: 0.9 at the bounds, 1 midway.
float torqueShare(const EngineTuning& t, float rpm);

// The share of the engine's pull left at this road speed: 1 well below top speed, 0 at or above it.
float speedLimiter(float topKmh, float speedKmh);

}  // namespace vehicle
