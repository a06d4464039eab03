/*
 * Turns pointer events and scripted calls into the button's events. OnPointerDown and
 * OnPointerClick rely on the button's own flag and the one carried by the event, while Click and
 * Press ask isActiveAndEnabled and walk the canvas groups themselves. Both routes share pressed_,
 * which tint reads and Release clears.
 */
#include "platform/ui/Button.h"

#include "platform/object/Object.h"
#include "platform/ui/CanvasGroup.h"

bool Button::IsInteractable() const { return interactable && CanvasGroup::interactableAt(gameObject()); }

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

glm::vec4 Button::tint(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    pressed_ = true;
    onPress.Invoke();
}

void Button::Release() {
    // Without a press before it nothing fires, so a second release, or one after OnDisable cleared
    // the flag, stays silent.
    if (!pressed_) return;
    pressed_ = false;
    onRelease.Invoke();
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (!interactable || !e.interactable) return;
    pressed_ = true;
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) { Release(); }

void Button::OnPointerClick(const PointerEvent& e) {
    if (interactable && e.interactable) onClick.Invoke();
}

void Button::fields(Fields& f) {
    f("onClick", onClick)("onPress", onPress)("onRelease", onRelease)("interactable", interactable)(
        "normalColor", normalColor)("pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Button::methods(Methods& m) {
    m("Click", &Button::ClickForContent)("Press", &Button::Press)("Release", &Button::Release);
}
