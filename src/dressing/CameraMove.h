#pragma once
#include "platform/object/Component.h"

// A rig that trails `focusingTarget`; holding the right mouse button (or two fingers) swings the main camera
// round the rig about the world's vertical axis with the pointer's sideways movement.
class CameraMove : public Component {
public:
    static constexpr float kDegreesPerPointerUnit = 1.5f;

    Ref<Object> focusingTarget;
    float moveSpeed = 0.8f;

    void Update() override;
    void fields(Fields& f) override;
};
