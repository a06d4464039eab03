#pragma once
#include "platform/object/Component.h"

// A developer's panel kept out of the player's way: F3 shows and hides `panel`.
class DebugPanelToggle : public Component {
public:
    Ref<Object> panel;

    void Update() override;
    void fields(Fields& f) override;
};
