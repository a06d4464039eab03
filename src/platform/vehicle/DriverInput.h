#pragma once

struct VehiclePackage;

namespace vehicle {

// What the player asks of the vehicle this step, from every source at once: keyboard (arrows and
// WASD, space for the handbrake), a gamepad's stick, the on-screen controls and, with the tilt
// setting, the device's tilt (on a desktop: a gamepad's stick, or the mouse across the window).
struct DriverInput {
    float throttle = 0.0f;   // 0 to 1
    float brake = 0.0f;      // 0 to 1
    float handbrake = 0.0f;  // 0 to 1
    float steer = 0.0f;      // -1 (left) to 1 (right)
};

DriverInput readDriverInput(const VehiclePackage& package);

}  // namespace vehicle
