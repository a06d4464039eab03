/*
 * Keeps yaw, pitch and distance as the camera's state and derives its place from them. Start takes
 * the angles from the scene, LateUpdate changes them by scroll and drag, and place() applies them.
 * The cursor is hidden and locked during a drag.
 */
#include "dressing/CameraHolder.h"

#include <algorithm>

#include "dressing/DragPointer.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/object/Rotation.h"

void CameraHolder::fields(Fields& f) {
    f("Holder", Holder)("currDistance", currDistance)("xRotate", xRotate)("yRotate", yRotate)("yMinLimit", yMinLimit)(
        "yMaxLimit", yMaxLimit)("prevDistance", prevDistance);
}

void CameraHolder::Start() {
    glm::vec3 angles = eulerAnglesOf(transform().rotation());
    x_ = angles.y;
    y_ = angles.x;
}

// The corner grows with the screen's density, as the controls drawn there do.
bool CameraHolder::inCorner(glm::vec2 p) const {
    float dpi = Screen::dpi();
    // At 400 dpi the ratio is 2 and the corner is 760 by 500 pixels; below 200 dpi it does not
    // shrink.
    float ratio = dpi < 200.0f ? 1.0f : dpi / 200.0f;
    return p.x < kCornerWidth * ratio && float(Screen::height()) - p.y < kCornerHeight * ratio;
}

// Needs a Holder, which callers check. With both angles zero and a distance of 5, the camera sits
// at the Holder plus (0, 0, -5), facing it.
void CameraHolder::place() {
    glm::quat orientation = eulerDegrees({y_, x_, 0.0f});
    transform().setPositionAndRotation(Holder->transform.position() + orientation * glm::vec3(0, 0, -currDistance),
                                       orientation);
}

void CameraHolder::LateUpdate() {
    if (currDistance < kMinDistance) currDistance = kMinDistance;
    currDistance += Input::GetAxis("Mouse ScrollWheel") * kScrollStep;

    DragPointer::Drag drag = DragPointer::drag(0, 1, 1);  // either mouse button, or one finger
    if (Holder && drag.held) {
        if (inCorner(drag.position)) return;
        Cursor::setVisible(false);
        Cursor::setLockState(Cursor::LockMode::Locked);
        x_ += drag.motion.x * xRotate * kDragScale;
        y_ -= drag.motion.y * yRotate * kDragScale;
        if (y_ < -360.0f) y_ += 360.0f;
        if (y_ > 360.0f) y_ -= 360.0f;
        // The limits may be set in either order; std::clamp is undefined when the lower bound
        // exceeds the upper.
        y_ = std::clamp(y_, std::min(yMinLimit, yMaxLimit), std::max(yMinLimit, yMaxLimit));
        place();
    } else {
        Cursor::setVisible(true);
        Cursor::setLockState(Cursor::LockMode::None);
    }
    // Catches scrolling without a drag. The defaults, 0 against 5, also differ, which places the
    // camera before any input.
    if (prevDistance != currDistance) {
        prevDistance = currDistance;
        if (Holder) place();
    }
}

// Switched off in the middle of a drag: the pointer must not stay hidden and locked.
void CameraHolder::OnDisable() {
    Cursor::setVisible(true);
    Cursor::setLockState(Cursor::LockMode::None);
}
