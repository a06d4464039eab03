/*
 * Matches keys against a button's shortcut list, and keeps a hint label in step with the last
 * input source by checking it on waking and after each update.
 */
#include "platform/ui/KeyShortcut.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

bool KeyShortcut::answers(Key key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void KeyShortcut::fields(Fields& f) { f("keys", keys)("focusFirst", focusFirst); }

const std::string& InputHint::forSource(InputSource source) const {
    switch (source) {
        case InputSource::Keyboard: return keyboard;
        case InputSource::Gamepad: return gamepad.empty() ? keyboard : gamepad;
        // Before any input the hint reads as it does for the pointer.
        case InputSource::None:
        case InputSource::Pointer: break;
    }
    return pointer;
}

void InputHint::show() {
    if (auto* text = gameObject().GetComponent<Text>()) {
        const std::string& wanted = forSource(Input::lastSource());
        // Compares first, so an unchanged hint does not rewrite the string every frame.
        if (text->text != wanted) text->text = wanted;
    }
}

void InputHint::fields(Fields& f) { f("pointer", pointer)("keyboard", keyboard)("gamepad", gamepad); }
