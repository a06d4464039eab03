#pragma once
#include "platform/object/Component.h"

class Object;

// The menu's wiring: controls open and close panels, dialogs and stages with it.
class PanelSwitch : public Component {
public:
    void Open(Object* panel);
    void Close(Object* panel);
    void methods(Methods& m) override;
};
