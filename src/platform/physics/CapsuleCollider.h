#pragma once
#include "platform/physics/Collider.h"

// An upright capsule: `height` is the whole length along local Y, caps included.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    void fields(Fields& f) override;
    bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) override;
    glm::vec3 shapeCenter() const override { return center; }
};
