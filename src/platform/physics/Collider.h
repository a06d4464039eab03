#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class Rigidbody;
namespace physics {
struct OwnedShape;
}

// Base of every collider: a solid shape, or with `isTrigger` a volume that reports who enters,
// stays in and leaves it. Colliders take part in the world while their object is active; those
// under a Rigidbody move with it, the others follow their object's transform.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The Rigidbody this collider moves with: on its own object or the nearest parent; null if static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

    // The shape at the object's world scale; false with the offending field and a reason when the
    // collider's values make no shape (no size, no triangles).
    virtual bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field,
                           std::string& error) = 0;
    // Offset of the shape's centre in the object's local space.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    // Concave shapes can only stand still or be kinematic.
    virtual bool concave() const { return false; }

    // Set by the physics world while the collider takes part in it.
    unsigned physicsId() const { return physicsId_; }
    void setPhysicsId(unsigned id) { physicsId_ = id; }
    // Bad values were already reported while the content was read.
    bool valuesReported() const { return valuesReported_; }

protected:
    // Checks shared by the collider kinds: called from their fields() after reading.
    void checkExtent(Fields& f, const char* key, float value);
    void checkExtent(Fields& f, const char* key, const glm::vec3& value);
    void valuesWereReported() { valuesReported_ = true; }

private:
    unsigned physicsId_ = 0;
    bool valuesReported_ = false;
};
