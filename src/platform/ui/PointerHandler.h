#pragma once
#include <glm/glm.hpp>

class Object;

// What the pointer (the mouse, or a finger on a phone) did over a UI element.
struct PointerEvent {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};     // motion since the last event (drags)
    Object* pressed = nullptr; // the object that received the pointer-down
    bool interactable = true;  // false when a group above the element switches interaction off
};

// Implemented by components that react to the pointer. The UI system finds the first object,
// from the element hit upwards, that carries a handler, and tells every handler on it.
// A release always goes to the object that got the press, wherever the pointer is then.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}  // released over the object it pressed
    virtual void OnDrag(const PointerEvent&) {}          // moved while held
};
