#pragma once
#include "platform/object/Component.h"

// Goes straight ahead along its own forward axis.
class ObjMoveFront : public Component {
public:
    float MoveSpeed = 2.0f;  // metres per second

    void Update() override;
    void fields(Fields& f) override;
};
