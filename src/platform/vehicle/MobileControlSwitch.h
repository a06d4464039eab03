#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/vehicle/VehicleControlSettings.h"

// Shows the on-screen driving controls of the package's chosen kind of mobile control and hides
// those of the other kinds, on a driving panel; it follows the choice while the panel is shown.
// Objects listed under no kind (the pedals, say) are left alone.
class MobileControlSwitch : public Component {
public:
    std::vector<Ref<Object>> touchButtons;
    std::vector<Ref<Object>> tilt;
    std::vector<Ref<Object>> steeringWheel;
    std::vector<Ref<Object>> joystick;

    void OnEnable() override { apply(); }
    void Update() override;
    void fields(Fields& f) override;

    MobileControl shown() const { return shown_; }

private:
    void apply();
    MobileControl shown_ = MobileControl::TouchButtons;
};
