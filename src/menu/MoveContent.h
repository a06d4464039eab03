#pragma once
#include "platform/object/Component.h"

// Shifts its own object sideways by the step a control passes.
class MoveContent : public Component {
public:
    void MoveContentPane(float value);
    void methods(Methods& m) override;
};
