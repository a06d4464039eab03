#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Methods.h"
#include "platform/object/Component.h"
#include "platform/ui/PointerHandler.h"

// A press-and-hold on-screen driving control: a pedal ("Gas", "Brake", "Handbrake"), a steering
// button ("Left", "Right"), the on-screen "SteeringWheel" (dragged sideways, turning back to the
// middle when let go) or the "Joystick" (its knob goes where the pointer holds it, up for gas,
// down for the brake, sideways to steer). The UI's pointer handling, from the mouse or a finger,
// presses and releases it; scripts and tests call setPressed. The vehicle reads every active
// control by its kind; the engine's VehiclePackage lists them and hears of every press and release.
class VehicleTouchControl : public Component, public PointerHandler {
public:
    std::string kind = "Gas";
    bool pressed = false;
    float value = 0.0f;       // the steering wheel's turn, -1 (left) to 1 (right)
    glm::vec2 axis{0.0f};     // the joystick's deflection, each -1 to 1
    float dragRange = 120.0f; // pixels of drag for a full turn or deflection
    Event onPress;
    Event onRelease;

    void setPressed(bool down);
    void setValue(float v);
    void setAxis(glm::vec2 a);
    void Press() { setPressed(true); }
    void Release() { setPressed(false); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override { setPressed(false); }
    void OnDrag(const PointerEvent& e) override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    void aimAt(glm::vec2 screen);  // the joystick's knob to a point on the screen
};
