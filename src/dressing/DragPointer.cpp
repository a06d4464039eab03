/*
 * Mouse and touch come out in one shape, and the mouse is asked first: a held button answers
 * before any finger is counted.
 */
#include "dressing/DragPointer.h"

#include "platform/input/Input.h"

namespace DragPointer {
namespace {
int fingersDown() {
    int n = 0;
    for (const Touch& t : Input::touches()) n += !t.ended;
    return n;
}
}  // namespace

Drag drag(int firstButton, int lastButton, int fingers) {
    for (int b = firstButton; b <= lastButton; ++b)
        if (Input::GetMouseButton(b))
            return {true, Input::mousePosition(), {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")}};
    // A finger count of 0 turns touch off and keeps the divisions below from dividing by zero.
    if (fingers <= 0 || fingersDown() != fingers) return {};
    Drag d{true, {}, {}};
    for (const Touch& t : Input::touches()) {
        if (t.ended) continue;
        d.position += t.position / float(fingers);
        // Sums to the average: two fingers moving 10 and 20 pixels give 15, while equal and
        // opposite moves cancel to 0.
        d.motion += t.delta / float(fingers);
    }
    return d;
}

bool tapped(glm::vec2& where) {
    if (Input::GetMouseButtonDown(0)) {
        where = Input::mousePosition();
        return true;
    }
    const auto& touches = Input::touches();
    // A touch counts only on the frame it begins; otherwise `where` is left as it was.
    if (touches.size() != 1 || !touches.front().began) return false;
    where = touches.front().position;
    return true;
}
}  // namespace DragPointer
