#pragma once
#include "platform/physics/Collider.h"

// A sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    void fields(Fields& f) override;
    bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) override;
    glm::vec3 shapeCenter() const override { return center; }
};
