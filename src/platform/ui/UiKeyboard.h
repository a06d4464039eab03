#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/ui/UiLayout.h"

class Object;
class UiDrawList;

// The keyboard's (and a gamepad's) way through the on-screen UI. A key that a button's
// KeyShortcut lists presses that button. The topmost open dialog (or, without one, a canvas that
// asks for it) has a focus among its buttons: the arrow keys move it to the nearest button that
// way, Tab to the next one, Enter presses it. The focus is ringed while keys were used last.
class UiKeyboard {
public:
    // Once a frame, before the pointers, with the UI as laid out now. True when it pressed a button.
    bool step(const std::vector<UiElement>& elements);
    void drawFocus(UiDrawList& list, const std::vector<UiElement>& elements) const;
    // The button Enter would press now (nullptr: none).
    Object* focused(const std::vector<UiElement>& elements) const;
    void reset() { focus_.reset(); }

private:
    struct Scope {
        std::vector<const UiElement*> shortcuts;  // every button the keys can reach, bottom first
        std::vector<const UiElement*> buttons;    // those the focus moves between
        size_t start = 0;                         // where the focus starts in `buttons`
    };
    static Scope scopeOf(const std::vector<UiElement>& elements);
    size_t current(const Scope& scope) const;

    Ref<Object> focus_;
};
