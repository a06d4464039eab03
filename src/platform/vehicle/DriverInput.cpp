/*
 * Merges the player's input sources into one reading of throttle, brake, handbrake and steering.
 * The input axes and the space key give the starting values, and the on-screen controls and, in
 * tilt mode, the mouse are laid over them: the pedals take the stronger value while steering adds
 * up. Sums may pass the limits on the way, so the clamps must follow the last source.
 */
#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/vehicle/VehiclePackage.h"
#include "platform/vehicle/VehicleTouchControl.h"

namespace vehicle {
namespace {

// Tilt without a tilting device: the mouse's place across the window, with a dead zone in the middle.
float mouseTilt() {
    const float width = float(Screen::width()), height = float(Screen::height());
    glm::vec2 m = Input::mousePosition();
    // A mouse outside the window, or at exactly (0, 0), gives no tilt.
    if (width <= 0.0f || m == glm::vec2(0.0f) || m.x < 0 || m.x > width || m.y < 0 || m.y > height) return 0.0f;
    float x = m.x / width * 2.0f - 1.0f;
    const float dead = 0.15f;
    if (std::fabs(x) < dead) return 0.0f;
    // Rescaled so that the tilt grows from 0 at the dead zone's edge to 1 at the window's: x =
    // 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
    return std::copysign((std::fabs(x) - dead) / (1.0f - dead), x);
}

}  // namespace

DriverInput readDriverInput(const VehiclePackage& package) {
    DriverInput in;
    const float vertical = Input::GetAxis("Vertical");
    // One axis feeds both pedals: -0.6 gives throttle 0 and brake 0.6.
    in.throttle = std::max(0.0f, vertical);
    in.brake = std::max(0.0f, -vertical);
    in.handbrake = Input::GetKey(Key::Space) ? 1.0f : 0.0f;
    in.steer = Input::GetAxis("Horizontal");

    const MobileControl mode = package.mobileControl;
    for (VehicleTouchControl* c : package.activeControls) {
        const std::string& kind = c->kind;
        if (c->pressed) {
            if (kind == "Gas") in.throttle = 1.0f;
            if (kind == "Brake") in.brake = 1.0f;
            if (kind == "Handbrake") in.handbrake = 1.0f;
            // Added rather than set, so Left and Right held together cancel out.
            if (kind == "Left") in.steer -= 1.0f;
            if (kind == "Right") in.steer += 1.0f;
        }
        // The wheel and the joystick are read whether or not they are pressed, but only in the
        // mode that matches them.
        if (kind == "SteeringWheel" && mode == MobileControl::SteeringWheel) in.steer += c->value;
        if (kind == "Joystick" && mode == MobileControl::Joystick) {
            in.steer += c->axis.x;
            in.throttle = std::max(in.throttle, c->axis.y);
            in.brake = std::max(in.brake, -c->axis.y);
        }
    }
    // A gamepad's stick is already in the "Horizontal" axis.
    if (mode == MobileControl::Tilt && !Input::gamepadConnected()) in.steer += mouseTilt();

    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    return in;
}

}  // namespace vehicle
