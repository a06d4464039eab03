#pragma once
#include "platform/physics/Collider.h"

// A walking capsule moved by game code: Move() slides along what it hits and never passes through
// solid colliders. It sets off triggers like any other collider.
class CharacterController : public Collider {
public:
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;   // degrees; flatter ground counts as ground
    float skinWidth = 0.02f;

    // Moves by `motion` (metres, world space) this call.
    void Move(const glm::vec3& motion);
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }  // of the last Move

    void fields(Fields& f) override;
    bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) override;
    glm::vec3 shapeCenter() const override { return center; }

private:
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
};
