/*
 * Turns models by the pointer's movement between frames while the button is held. Start settles
 * from rotType whether turning is allowed.
 */
#include "menu/UIObjRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/Fields.h"
#include "platform/input/Input.h"

void UIObjRotation::Start() {
    if (rotType == 0) CanRotationSoldier = false;
    if (rotType == 1) CanRotationSoldier = true;
}

void UIObjRotation::Update() {
    if (!Input::GetMouseButton(0)) return;
    currentPos_ = Input::mousePosition();
    // On the first frame of a press the difference becomes zero, so the model does not jump from
    // where the last drag ended.
    if (Input::GetMouseButtonDown(0)) previousPos_ = currentPos_;
    difference_ = currentPos_ - previousPos_;
    previousPos_ = currentPos_;
    // Checked after the positions are updated, so turning enabled during a drag starts without a
    // jump.
    if (!CanRotationSoldier) return;
    auto turnLocal = [](Object& o, float degrees, glm::vec3 axis) {
        // Multiplying on the right turns the object about its own axis, not its parent's.
        o.transform.localRotation = o.transform.localRotation * glm::angleAxis(glm::radians(degrees), axis);
    };
    if (RotationX) turnLocal(*RotationX, -rotSpeed * difference_.x, {0, 1, 0});
    if (RotationY) turnLocal(*RotationY, -rotSpeed * difference_.y, {1, 0, 0});
}

void UIObjRotation::fields(Fields& f) {
    f("RotationX", RotationX)("RotationY", RotationY)("rotSpeed", rotSpeed)("rotType", rotType)(
        "CanRotationSoldier", CanRotationSoldier);
}
