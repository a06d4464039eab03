#pragma once
#include <glm/glm.hpp>

#include "platform/content/Methods.h"
#include "platform/object/Component.h"
#include "platform/ui/PointerHandler.h"

// A control the player taps. Its events call the operations bound to them in content:
// `onPress` when the pointer goes down on it, `onRelease` when that pointer comes up, and
// `onClick` when it comes up still over the button. The graphic on the same object is tinted
// with the button's state colour.
class Button : public Component, public PointerHandler {
public:
    Event onClick;
    Event onPress;
    Event onRelease;
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // A tap from a script or test: clicks when the button is shown and interactable.
    bool Click();
    // A finger held on it and lifted, for scripts: the press and release events, no click.
    void Press();
    void Release();
    bool IsInteractable() const;  // its own flag and every canvas group above it
    bool pressed() const { return pressed_; }
    glm::vec4 tint(bool groupsInteractable) const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }
    void fields(Fields& f) override;
    void methods(Methods& m) override;  // "Click", "Press", "Release"

private:
    void ClickForContent() { Click(); }
    bool pressed_ = false;
};
