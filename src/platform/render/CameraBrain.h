#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

class VirtualCamera;

// Sits on a camera and hands it to the live virtual camera: each frame, after everything else
// has moved, the camera takes that virtual camera's place, aim and lens. A change of virtual
// camera cuts, or blends over `blendTime` seconds of game time.
class CameraBrain : public Component {
public:
    float blendTime = 0.0f;

    VirtualCamera* activeVirtualCamera() const { return active_.get(); }

    void LateUpdate() override;
    void fields(Fields& f) override;

private:
    Ref<VirtualCamera> active_;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1, 0, 0, 0};
    float blendLeft_ = 0.0f;
};
