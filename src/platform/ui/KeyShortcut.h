#pragma once
#include <string>
#include <vector>

#include "platform/content/EnumField.h"
#include "platform/input/Input.h"
#include "platform/object/Component.h"

template <>
struct EnumNames<Key> {
    static constexpr const auto& names = kKeyNames;
};

// Keys that press the button on the same object, as a tap would: Escape on a dialog's back
// button, P on the pause button. A key works a button only while it is shown, can be pressed
// and no dialog is open above it; the topmost such button takes it. `focusFirst` marks the
// button the keyboard's focus starts on when its dialog opens (otherwise the first one).
class KeyShortcut : public Component {
public:
    std::vector<Key> keys;
    bool focusFirst = false;

    bool answers(Key key) const;
    void fields(Fields& f) override;
};

// A label that names the controls of whatever the player last used: the on-screen buttons
// (`pointer`, also before any press), the keys (`keyboard`) or the gamepad (`gamepad`; the
// keyboard's text when empty). It writes the Text on its own object.
class InputHint : public Component {
public:
    std::string pointer, keyboard, gamepad;

    const std::string& forSource(InputSource source) const;
    void Awake() override { show(); }
    void LateUpdate() override { show(); }
    void fields(Fields& f) override;

private:
    void show();
};
