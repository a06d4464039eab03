#pragma once
#include <cmath>

#include "platform/object/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// Where things stand, in Bullet's terms.
namespace physics {

// A collider's shape: its object's pose, moved by the shape's centre at the object's scale.
inline btTransform shapePose(Collider& c, const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    return bt(p + r * (c.shapeCenter() * s), r);
}
inline btTransform shapePose(Collider& c, const Transform& t) {
    return shapePose(c, t.position(), t.rotation(), t.lossyScale());
}

// A body's Bullet pose: at its centre of mass.
inline btTransform bodyPose(Rigidbody& rb) {
    Transform& t = rb.transform();
    return bt(t.TransformPoint(rb.centerOfMass), t.rotation());
}

inline float validMass(const Rigidbody& rb) { return std::isfinite(rb.mass) && rb.mass > 0.0f ? rb.mass : 1.0f; }

}  // namespace physics
