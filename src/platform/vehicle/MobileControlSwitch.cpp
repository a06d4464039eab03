#include "platform/vehicle/MobileControlSwitch.h"

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/vehicle/VehiclePackage.h"

void MobileControlSwitch::fields(Fields& f) {
    f("touchButtons", touchButtons)("tilt", tilt)("steeringWheel", steeringWheel)("joystick", joystick);
}

void MobileControlSwitch::Update() {
    if (VehiclePackage::of(gameObject().engine()).mobileControl != shown_) apply();
}

void MobileControlSwitch::apply() {
    shown_ = VehiclePackage::of(gameObject().engine()).mobileControl;
    const std::vector<Ref<Object>>* kinds[] = {&touchButtons, &tilt, &steeringWheel, &joystick};
    const auto& chosen = *kinds[int(shown_)];
    // Hide the others first, so that a control listed under two kinds ends up shown.
    for (const auto* list : kinds)
        if (list != &chosen)
            for (const Ref<Object>& o : *list)
                if (o) o->SetActive(false);
    for (const Ref<Object>& o : chosen)
        if (o) o->SetActive(true);
}
