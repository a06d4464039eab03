#pragma once
#include "platform/object/Component.h"

// One object circling `pivotObject` at the distance it was created at. `direction1`, a helper
// object of the scene's, turns about its own forward axis and its right axis points the way.
class Orbit2D : public Component {
public:
    Ref<Object> pivotObject;
    float speed = 1.0f;     // degrees per second
    float distance = 0.0f;  // measured at creation
    Ref<Object> direction1;

    void Awake() override;
    void Update() override;
    void fields(Fields& f) override;
};
