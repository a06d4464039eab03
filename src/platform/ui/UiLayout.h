#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

class Object;
class Graphic;

// One drawable (or pointer-blocking) element of the on-screen UI, as laid out this frame.
struct UiElement {
    Object* object = nullptr;
    Graphic* graphic = nullptr;  // null for a modal dialog without a graphic of its own
    UiRect rect;                 // screen pixels
    glm::vec2 scale{1.0f};       // screen pixels per canvas unit at this element
    float alpha = 1.0f;          // the canvas groups' opacity
    glm::vec4 tint{1.0f};        // a button's state colour over its graphic
    bool interactable = true;
    bool raycastable = false;    // the pointer can hit it
    bool modal = false;          // nothing drawn before it receives the pointer
};

namespace UiLayout {
// Every element of every enabled root canvas, in drawing order (the last one is on top).
void collect(std::vector<UiElement>& out);
// Where an object of a canvas is on the screen; the whole screen for an object of no canvas.
UiRect screenRectOf(const Object& object);
}  // namespace UiLayout
