#include "platform/object/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/Object.h"

glm::quat eulerDegrees(const glm::vec3& degrees) {
    // Applied as yaw (Y), then pitch (X), then roll (Z), as level designers expect.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale, written out: the columns are the scaled rotated axes.
    glm::mat3 r = glm::mat3_cast(localRotation);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r[0] * localScale.x, 0.0f);
    m[1] = glm::vec4(r[1] * localScale.y, 0.0f);
    m[2] = glm::vec4(r[2] * localScale.z, 0.0f);
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::worldMatrix() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.TransformPoint(localPosition) : localPosition;
}

glm::quat Transform::rotation() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.rotation() * localRotation : localRotation;
}

glm::vec3 Transform::lossyScale() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.lossyScale() * localScale : localScale;
}

void Transform::setPosition(const glm::vec3& world) {
    Object* parent = owner_.parent();
    localPosition = parent ? parent->transform.InverseTransformPoint(world) : world;
}

void Transform::setRotation(const glm::quat& world) {
    Object* parent = owner_.parent();
    localRotation = parent ? glm::inverse(parent->transform.rotation()) * world : world;
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
    setPosition(world);
    setRotation(rot);
}

// Points go through each level's scale, rotation and translation in turn: the same as the world
// matrix, without building one per level on the way.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    Object* parent = owner_.parent();
    return parent ? parent->transform.TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    Object* parent = owner_.parent();
    glm::vec3 inParent = parent ? parent->transform.InverseTransformPoint(world) : world;
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

void Transform::Rotate(const glm::vec3& eulerDeg) { localRotation = localRotation * eulerDegrees(eulerDeg); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // Our forward is +Z; glm::quatLookAt looks down -Z.
    setRotation(glm::quatLookAt(-glm::normalize(dir), up));
}
