#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace physics {
struct BodyEntry;
class BodyAttachment;
class Simulation;
}

// A simulated body: the colliders on its object and its children move with it. Velocities are in
// metres per second; forces and impulses added during a step take effect in the next physics step.
class Rigidbody : public Component {
public:
    // Plain fields, read by the world at every step; isKinematic is better set with setIsKinematic.
    float mass = 1.0f;              // kilograms
    bool useGravity = true;
    bool isKinematic = false;       // moved by its transform only, pushes others
    float drag = 0.0f;              // linear slow-down per second
    float angularDrag = 0.05f;
    glm::vec3 centerOfMass{0.0f};   // in the object's local space
    // kg·m² about the object's x, y and z axes through the centre of mass; zero: worked out from
    // the colliders' bounds, which a collider that carries no weight (a sleigh's team) makes too large.
    glm::vec3 inertiaTensor{0.0f};

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);

    // Switching to kinematic drops every pending force and the body's motion; switching back makes
    // it a dynamic body at rest.
    void setIsKinematic(bool kinematic);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const glm::vec3& position);  // reached at the next physics step
    void MoveRotation(const glm::quat& rotation);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void fields(Fields& f) override;

    // Engine-side helpers that act on the body whenever it exists (the vehicle's wheels).
    void addAttachment(physics::BodyAttachment* attachment);
    void removeAttachment(physics::BodyAttachment* attachment);
    const std::vector<physics::BodyAttachment*>& attachments() const { return attachments_; }
    physics::BodyEntry* entry() const { return entry_; }

private:
    friend class physics::Simulation;
    physics::BodyEntry* entry_ = nullptr;
    std::vector<physics::BodyAttachment*> attachments_;
    // Values kept while the body is out of the world, and motion queued for the next step.
    glm::vec3 velocity_{0.0f}, angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f}, pendingTorque_{0.0f}, pendingDv_{0.0f}, pendingDw_{0.0f}, pendingSpin_{0.0f};
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    glm::vec3 moveTarget_{0.0f};
    glm::quat rotationTarget_{1, 0, 0, 0};
};
