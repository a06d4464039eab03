/*
 * Holds a body's settings and turns calls from other code into motion, whether or not a Bullet
 * body exists yet. OnEnable and OnDisable hand the component to the PhysicsWorld, and entry_ is
 * set while the simulation has a body for it. Velocities go straight to that body, while forces,
 * torques and move targets gather in members for the next step. A kinematic body ignores forces
 * and velocities but still takes move targets.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
PhysicsWorld* worldOf(Component& c) { return c.gameObject().engine().system<PhysicsWorld>(); }

bool usable(const glm::vec3& v, const char* what, Rigidbody& rb) {
    if (physics::finite(v)) return true;
    Log::line(std::string("physics: ") + rb.gameObject().path() + ": " + what + " is not a number; ignored");
    return false;
}
}  // namespace

void Rigidbody::fields(Fields& f) {
    f("mass", mass)("useGravity", useGravity)("isKinematic", isKinematic)("drag", drag)("angularDrag", angularDrag);
    f("centerOfMass", centerOfMass)("inertiaTensor", inertiaTensor);
    if (!f.reading()) return;
    // Zero is the default and means no tensor was given, so only a value that was written is
    // checked. One bad axis drops all three.
    if (f.has("inertiaTensor") && !glm::all(glm::greaterThan(inertiaTensor, glm::vec3(0.0f)))) {
        f.fail("inertiaTensor", "must be more than 0 about every axis; it is worked out from the colliders");
        inertiaTensor = glm::vec3(0.0f);
    }
    // Written as !(mass > 0) so that NaN fails as well.
    if (f.has("mass") && !(mass > 0.0f)) {
        f.fail("mass", "must be more than 0; 1 is used");
        mass = 1.0f;
    }
    if (f.has("drag") && drag < 0.0f) {
        f.fail("drag", "must not be negative; 0 is used");
        drag = 0.0f;
    }
    if (f.has("angularDrag") && angularDrag < 0.0f) {
        f.fail("angularDrag", "must not be negative; 0 is used");
        angularDrag = 0.0f;
    }
}

void Rigidbody::OnEnable() {
    if (auto* world = worldOf(*this)) world->add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = worldOf(*this)) world->remove(*this);
}

void Rigidbody::OnDestroy() { attachments_.clear(); }

glm::vec3 Rigidbody::velocity() const {
    // Bullet changes the live body's velocity as it steps, so that one is read when it exists;
    // velocity_ holds only the last value set and serves while there is no body.
    if (entry_ && !isKinematic) return physics::toGlm(entry_->body->getLinearVelocity());
    return isKinematic ? glm::vec3(0.0f) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!usable(v, "velocity", *this) || isKinematic) return;
    velocity_ = v;
    if (entry_) {
        entry_->body->setLinearVelocity(physics::bt(v));
        // Bullet does not move a sleeping body, so a new velocity must wake it. Setting zero lets
        // it sleep on.
        if (v != glm::vec3(0.0f)) entry_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (entry_ && !isKinematic) return physics::toGlm(entry_->body->getAngularVelocity());
    return isKinematic ? glm::vec3(0.0f) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!usable(w, "angular velocity", *this) || isKinematic) return;
    angularVelocity_ = w;
    if (entry_) {
        entry_->body->setAngularVelocity(physics::bt(w));
        if (w != glm::vec3(0.0f)) entry_->body->activate(true);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    isKinematic = kinematic;
    // What was queued or moving is dropped either way: the body starts again from rest.
    pendingForce_ = pendingTorque_ = pendingDv_ = pendingDw_ = pendingSpin_ = glm::vec3(0.0f);
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    if (auto* world = worldOf(*this)) world->kinematicChanged(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!usable(force, "force", *this) || isKinematic) return;
    float m = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
    // Two sums result: a force for the step and a change of velocity. With mass 4 and a vector of
    // 8, Force queues 8, Acceleration 32, Impulse a change of 2 and VelocityChange a change of 8.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: pendingDv_ += force / m; break;
        case ForceMode::VelocityChange: pendingDv_ += force; break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!usable(torque, "torque", *this) || isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingTorque_ += torque * (std::isfinite(mass) && mass > 0 ? mass : 1.0f); break;
        // Kept apart from pendingDw_: an angular impulse becomes a change of spin through the
        // inertia tensor, not the mass.
        case ForceMode::Impulse: pendingSpin_ += torque; break;
        case ForceMode::VelocityChange: pendingDw_ += torque; break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!usable(position, "position", *this)) return;
    // The target waits for the step, so a second call before it replaces the first.
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!physics::finite(rotation)) return;
    rotationTarget_ = glm::normalize(rotation);
    hasRotationTarget_ = true;
}

bool Rigidbody::IsSleeping() const { return entry_ && !entry_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (entry_) entry_->body->activate(true);
}

void Rigidbody::addAttachment(physics::BodyAttachment* a) {
    if (!a || std::find(attachments_.begin(), attachments_.end(), a) != attachments_.end()) return;
    attachments_.push_back(a);
    // With no body yet the pointer just waits in the list; addBody attaches everything in it when
    // the body is made.
    if (auto* world = worldOf(*this); world && entry_) world->attach(*this, *a);
}

void Rigidbody::removeAttachment(physics::BodyAttachment* a) {
    std::erase(attachments_, a);
    // Called whether or not a body exists, so detach has to cope with an attachment that was never
    // attached.
    if (auto* world = worldOf(*this)) a->detach(world->bullet());
}
