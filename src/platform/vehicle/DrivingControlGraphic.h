#pragma once
#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"

// Draws an on-screen "SteeringWheel" turned as far as its control is held, or a "Joystick"'s
// knob where it is pushed, from the VehicleTouchControl on the same object, over a round base in
// `color`; let go, both ease back to the middle. It is also what the pointer hits to hold the
// control.
class DrivingControlGraphic : public Graphic {
public:
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.9f};  // the wheel, or the joystick's knob
    float maxTurn = 135.0f;  // degrees the wheel is drawn turned at full lock

    void Update() override;
    void draw(UiDrawList& list, const UiElement& e) const override;
    void fields(Fields& f) override;

    // As drawn: the control as it is held, or easing back once let go.
    float shownTurn() const;   // -1 to 1
    glm::vec2 shownKnob() const;  // each -1 to 1

private:
    float turn_ = 0.0f;  // where the easing back has got to
    glm::vec2 knob_{0.0f};
};
