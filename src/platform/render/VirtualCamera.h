#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

class Object;

// A camera position the main camera can take: while enabled, the one with the highest priority
// (among equals, the one switched on last) drives every camera that has a CameraBrain.
// It stands at its own place, or behind `Follow` at `followOffset` (in the target's frame,
// turning with its heading), and faces `LookAt` when that is set.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Object> LookAt;
    Ref<Object> Follow;
    glm::vec3 followOffset{0.0f, 3.0f, -8.0f};
    float fieldOfView = 0.0f;  // 0 keeps the camera's own

    glm::vec3 desiredPosition() const;
    glm::quat desiredRotation() const;

    static VirtualCamera* live();  // the one that drives the cameras now, or nullptr
    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    long long enableSerial_ = 0;
};
