/*
 * Each frame compares the package's chosen control kind with the one last applied, and separately
 * runs an idle timer that fades the controls. Switching kinds sets whole objects active or
 * inactive, while fading changes only the alpha of their graphics. Update acts only on a
 * difference from shown_ or faded_, so a fade is started once and not restarted every frame.
 */
#include "platform/vehicle/MobileControlSwitch.h"

#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/VehiclePackage.h"

void MobileControlSwitch::fields(Fields& f) {
    f("touchButtons", touchButtons)("tilt", tilt)("steeringWheel", steeringWheel)("joystick", joystick);
    f("pedals", pedals)("hideAfter", hideAfter);
}

void MobileControlSwitch::Update() {
    if (VehiclePackage::of(gameObject().engine()).mobileControl != shown_) apply();
    bool touched = !Input::touches().empty() || Input::GetMouseButton(0) || Input::GetAxis("Mouse X") != 0.0f ||
                   Input::GetAxis("Mouse Y") != 0.0f;
    // Unscaled time, so the count does not depend on the game's time scale.
    idle_ = touched ? 0.0f : idle_ + Time::unscaledDeltaTime();
    bool hide = hideAfter > 0.0f && idle_ >= hideAfter;
    if (hide != faded_) fade(hide);
}

void MobileControlSwitch::fade(bool out) {
    faded_ = out;
    const std::vector<Ref<Object>>* kinds[] = {&touchButtons, &tilt, &steeringWheel, &joystick, &pedals};
    for (const auto* list : kinds)
        for (const Ref<Object>& o : *list)
            if (o)
                for (Graphic* g : o->GetComponentsInChildren<Graphic>(true)) g->CrossFadeAlpha(out ? 0.0f : 1.0f, out ? 0.4f : 0.1f, true);
}

void MobileControlSwitch::apply() {
    shown_ = VehiclePackage::of(gameObject().engine()).mobileControl;
    const std::vector<Ref<Object>>* kinds[] = {&touchButtons, &tilt, &steeringWheel, &joystick};
    // The enum value is the index, so the array above must keep the order of MobileControl.
    const auto& chosen = *kinds[int(shown_)];
    // Hide the others first, so that a control listed under two kinds ends up shown.
    for (const auto* list : kinds)
        if (list != &chosen)
            for (const Ref<Object>& o : *list)
                if (o) o->SetActive(false);
    for (const Ref<Object>& o : chosen)
        if (o) o->SetActive(true);
}
