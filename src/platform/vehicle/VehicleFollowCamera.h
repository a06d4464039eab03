#pragma once
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class VehicleController;

// A chase camera: moves its own object smoothly behind and above the target vehicle and looks at
// it. The Camera sits on the same object or on a child. When it is created, the engine's
// VehiclePackage may pick its target.
class VehicleFollowCamera : public Component {
public:
    Ref<VehicleController> target;
    float distance = 7.0f;          // metres behind
    float height = 3.0f;            // metres above
    float lookAtHeight = 1.0f;      // looks at this far above the vehicle's origin
    float heightDamping = 2.0f;     // how quickly height and heading catch up, per second
    float rotationDamping = 3.0f;
    float snapDistance = 40.0f;     // further than this (a reset), the camera jumps

    void Awake() override;
    void LateUpdate() override;
    void fields(Fields& f) override;
    void snap();  // straight to the resting place behind the target

private:
    void place(float yaw, float y);
    float yaw_ = 0.0f;
    bool placed_ = false;
};
