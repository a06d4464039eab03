#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/vehicle/VehicleControlSettings.h"

// Shows the on-screen driving controls of the package's chosen kind of mobile control and hides
// those of the other kinds, on a driving panel; it follows the choice while the panel is shown.
// Objects listed under no kind (the pedals, say) are left alone.
//
// While no finger or mouse has touched the screen for `hideAfter` seconds (0: never), every
// on-screen control on the panel fades out, and the first touch brings it back: a player on the
// keyboard or a gamepad does not see, and the renderer does not blend, controls nobody uses.
// Hidden controls still take a press where they are.
class MobileControlSwitch : public Component {
public:
    std::vector<Ref<Object>> touchButtons;
    std::vector<Ref<Object>> tilt;
    std::vector<Ref<Object>> steeringWheel;
    std::vector<Ref<Object>> joystick;
    std::vector<Ref<Object>> pedals;  // shown with every kind; only faded out
    float hideAfter = 4.0f;

    void OnEnable() override { apply(); }
    void Update() override;
    void fields(Fields& f) override;

    MobileControl shown() const { return shown_; }
    bool faded() const { return faded_; }

private:
    void apply();
    void fade(bool out);
    MobileControl shown_ = MobileControl::TouchButtons;
    float idle_ = 0.0f;
    bool faded_ = false;
};
