/*
 * Turns pointer events and scripted calls into a held flag, a wheel value and a stick axis.
 * Presses and releases go through one method, which tells the engine's package first and the
 * control's own event second. Enabling lists the control in the package; disabling takes it off
 * the list and lets go of it.
 */
#include "platform/vehicle/VehicleTouchControl.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehiclePackage.h"

void VehicleTouchControl::setPressed(bool down) {
    // A repeated press or release stops here, so listeners hear one call per change.
    if (down == pressed) return;
    auto& package = VehiclePackage::of(gameObject().engine());
    if (down) {
        pressed = true;
        package.pressChanged(*this, true);
        onPress.Invoke();
    } else {
        package.pressChanged(*this, false);
        // Wheel and stick are cleared after the package's signal, whose listeners still see the
        // last position, but before onRelease, whose handlers find them at zero.
        pressed = false;
        value = 0.0f;
        axis = glm::vec2(0.0f);
        onRelease.Invoke();
    }
}

// std::clamp would pass a NaN through, so input that is not finite counts as the middle.
void VehicleTouchControl::setValue(float v) { value = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

void VehicleTouchControl::setAxis(glm::vec2 a) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) a = glm::vec2(0.0f);
    axis = glm::clamp(a, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void VehicleTouchControl::aimAt(glm::vec2 screen) {
    UiRect r = UiLayout::screenRectOf(gameObject());
    // Half the shorter side is full deflection: on a 200 by 100 control, 25 pixels off centre
    // gives 0.5.
    float radius = std::min(r.size().x, r.size().y) * 0.5f;
    // Written as a negation so that a NaN size also leaves, before the division.
    if (!(radius > 0.0f)) return;
    glm::vec2 a = (screen - r.center()) / radius;
    float length = glm::length(a);
    // Beyond the rim the direction is kept and the length cut to 1: (3, 4) becomes (0.6, 0.8).
    setAxis(length > 1.0f ? a / length : a);
}

void VehicleTouchControl::OnPointerDown(const PointerEvent& e) {
    setPressed(true);
    if (kind == "Joystick") aimAt(e.position);
}

void VehicleTouchControl::OnDrag(const PointerEvent& e) {
    // At least one pixel, so the division below cannot be by zero.
    float range = dragRange > 1.0f ? dragRange : 1.0f;
    // Drags add up: with a range of 120, 60 pixels to the right add 0.5.
    if (kind == "SteeringWheel") setValue(value + e.delta.x / range);
    if (kind == "Joystick") aimAt(e.position);
}

void VehicleTouchControl::OnEnable() {
    auto& active = VehiclePackage::of(gameObject().engine()).activeControls;
    // The search keeps a control from being listed twice.
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void VehicleTouchControl::OnDisable() {
    std::erase(VehiclePackage::of(gameObject().engine()).activeControls, this);
    // A control hidden while held would otherwise stay held when it comes back.
    setPressed(false);
}

void VehicleTouchControl::fields(Fields& f) {
    f("kind", kind)("dragRange", dragRange)("onPress", onPress)("onRelease", onRelease);
}

void VehicleTouchControl::methods(Methods& m) {
    m("Press", &VehicleTouchControl::Press)("Release", &VehicleTouchControl::Release);
}
