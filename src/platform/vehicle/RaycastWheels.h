#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BulletWorld.h"

namespace vehicle {

// One wheel (or runner) where the chassis rests on the ground through a spring.
struct WheelSetup {
    glm::vec3 position{0.0f};  // where the spring meets the chassis, in the vehicle's local space
    float radius = 0.4f;
    bool steer = false;
    bool drive = true;
    bool handbrake = false;
};

struct SuspensionSetup {
    float restLength = 0.5f;   // metres
    float stiffness = 120.0f;   // spring per kilogram carried (N/m/kg)
    float compression = 6.0f;  // damping while compressing, per kilogram
    float damping = 4.0f;      // damping while extending, per kilogram
    float friction = 2.0f;     // grip: sideways and driving force per unit of load
    float rollInfluence = 0.1f;  // below 1 keeps the chassis from rolling over in curves
};

// What the wheels do this step.
struct WheelCommand {
    float drive = 0.0f;      // newtons in total, shared by the driven wheels; negative backwards
    float brake = 0.0f;      // newtons at each wheel
    float handbrake = 0.0f;  // newtons more at each handbrake wheel
    float steer = 0.0f;      // radians, positive to the right
};

// Bullet's raycast vehicle on the body of a Rigidbody: one ray per wheel down to the ground.
// The rays see solid ground and bodies only, never trigger volumes.
class RaycastWheels : public physics::BodyAttachment {
public:
    RaycastWheels() = default;
    ~RaycastWheels() override;

    // The layout, relative to the body's centre of mass; taken at the next attach.
    void configure(std::vector<WheelSetup> wheels, const SuspensionSetup& suspension, glm::vec3 centreOfMass);
    void tune(const SuspensionSetup& suspension);  // while attached

    void attach(btDiscreteDynamicsWorld& world, btRigidBody& chassis) override;
    void detach(btDiscreteDynamicsWorld& world) override;
    bool keepsAwake() const override { return true; }
    bool attached() const { return vehicle_ != nullptr; }

    void apply(const WheelCommand& command, float dt);
    float forwardSpeed() const;  // metres per second along the chassis' forward axis
    int wheelsOnGround() const;
    int wheelCount() const;
    float mass() const;

private:
    std::vector<WheelSetup> wheels_;
    SuspensionSetup suspension_;
    glm::vec3 centreOfMass_{0.0f};
    btRigidBody* chassis_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    WheelCommand last_;
    float lastDt_ = 0.0f;  // 0: nothing applied yet
};

}  // namespace vehicle
