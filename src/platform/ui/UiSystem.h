#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Ref.h"
#include "platform/object/System.h"
#include "platform/ui/UiKeyboard.h"
#include "platform/ui/UiLayout.h"

class Object;
class UiDrawList;

// Runs the on-screen UI: hands the keys to the keyboard's way through it (UiKeyboard), turns each pointer (mouse button 0, and every finger on a touch screen
// on its own, so that one finger can hold the gas while another steers) into press, release,
// click and drag on the topmost element under it, and lays the canvases out for drawing. Works
// the same with or without a window.
class UiSystem : public System {
public:
    void beginFrame() override;
    void gui() override;
    void sceneUnloading() override;

    // The topmost element that the pointer would hit at `screen` (pixels, origin bottom left).
    Object* objectAt(glm::vec2 screen);
    // Pointer events sent straight to an object's handlers (or its nearest ancestor's), as a
    // script or test would tap it. False when nothing there handles the pointer.
    bool press(Object& object);
    bool release(Object& object);
    bool click(Object& object);

    // The UI as it stands now, in drawing order, as triangles.
    void buildDrawList(UiDrawList& list);
    Object* pressedObject() const { return mouse_.pressed.get(); }  // by the mouse
    // The button Enter would press now (nullptr: none).
    Object* keyboardFocus();

private:
    enum class Kind { Down, Up, Click, Drag };
    struct Pointer {
        Ref<Object> pressed;
        glm::vec2 last{0.0f};
    };
    void step(Pointer& pointer, glm::vec2 at, bool down, bool held, bool up);
    const UiElement* hit(glm::vec2 screen) const;
    static Object* handlerObject(Object* from);
    static bool send(Object& target, Kind kind, glm::vec2 position, glm::vec2 delta, Object* pressed);

    std::vector<UiElement> elements_;
    Pointer mouse_;
    std::map<int64_t, Pointer> fingers_;  // by touch id
    UiKeyboard keys_;
};
