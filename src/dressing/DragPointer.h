#pragma once
#include <glm/glm.hpp>

// The views a player turns or walks round read the mouse and a touch screen alike: a drag with
// the given mouse buttons or with `fingers` fingers down together, a tap with the left button or a
// lone finger. Positions and motion are in pixels, as the mouse's.
namespace DragPointer {
struct Drag {
    bool held = false;
    glm::vec2 position{0.0f};
    glm::vec2 motion{0.0f};
};
// Held while one of the mouse buttons in [first, last] is, or while exactly `fingers` are down.
Drag drag(int firstButton, int lastButton, int fingers);
// Tapped this frame, and where.
bool tapped(glm::vec2& where);
}  // namespace DragPointer
