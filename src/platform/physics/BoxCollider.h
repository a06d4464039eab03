#pragma once
#include "platform/physics/Collider.h"

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void fields(Fields& f) override;
    bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) override;
    glm::vec3 shapeCenter() const override { return center; }
};
