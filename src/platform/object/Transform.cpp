#include "platform/object/Transform.h"

#include "platform/object/Object.h"

glm::quat eulerDegrees(const glm::vec3& degrees) {
    // Applied as yaw (Y), then pitch (X), then roll (Z), as level designers expect.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::moved() {
    ++changes_;
    worldValid_ = false;
    if (watch_) watch_->transformMoved(*this);
    if (movedFlag_) *movedFlag_ = true;
    for (auto& child : owner_.children()) child->transform.moved();
}

void Transform::refresh() const {
    if (worldValid_) return;
    const Object* parent = owner_.parent();
    if (parent) {
        const Transform& p = parent->transform;
        world_ = p.worldMatrix() * localMatrix();
        worldRotation_ = p.rotation() * localRotation.get();
        worldScale_ = p.lossyScale() * localScale.get();
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation;
        worldScale_ = localScale;
    }
    worldValid_ = true;
}

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale, written out: the columns are the scaled, rotated axes.
    glm::mat3 r = glm::mat3_cast(localRotation.get());
    const glm::vec3& s = localScale.get();
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r[0] * s.x, 0.0f);
    m[1] = glm::vec4(r[1] * s.y, 0.0f);
    m[2] = glm::vec4(r[2] * s.z, 0.0f);
    m[3] = glm::vec4(localPosition.get(), 1.0f);
    return m;
}

const glm::mat4& Transform::worldMatrix() const {
    refresh();
    return world_;
}

// Position, rotation and scale come from the cache when the world matrix is up to date, and
// otherwise straight from the parent's, without building this transform's matrix: an object
// moved and then read every frame (an orbiting sprite) never pays for a matrix nobody draws.
glm::vec3 Transform::position() const {
    if (worldValid_) return glm::vec3(world_[3]);
    const Object* parent = owner_.parent();
    return parent ? parent->transform.TransformPoint(localPosition.get()) : localPosition.get();
}

glm::quat Transform::rotation() const {
    if (worldValid_) return worldRotation_;
    const Object* parent = owner_.parent();
    return parent ? parent->transform.rotation() * localRotation.get() : localRotation.get();
}

glm::vec3 Transform::lossyScale() const {
    if (worldValid_) return worldScale_;
    const Object* parent = owner_.parent();
    return parent ? parent->transform.lossyScale() * localScale.get() : localScale.get();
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
    Object* parent = owner_.parent();
    if (!parent) return setLocalPositionAndRotation(world, rot);
    const Transform& p = parent->transform;
    setLocalPositionAndRotation(p.InverseTransformPoint(world), glm::inverse(p.rotation()) * rot);
}

void Transform::setLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (localPosition.value == position && localRotation.value == rotation) return;
    localPosition.value = position;
    localRotation.value = rotation;
    moved();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

// Undoes each level's translation, rotation and scale from the root down: the inverse of the
// world matrix without inverting a 4x4 matrix on every call.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    Object* parent = owner_.parent();
    glm::vec3 inParent = parent ? parent->transform.InverseTransformPoint(world) : world;
    return glm::inverse(localRotation.get()) * (inParent - localPosition.get()) / localScale.get();
}

void Transform::Rotate(const glm::vec3& eulerDeg) { localRotation = localRotation * eulerDegrees(eulerDeg); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // Our forward is +Z; glm::quatLookAt looks down -Z.
    setRotation(glm::quatLookAt(-glm::normalize(dir), up));
}
