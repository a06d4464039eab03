#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Fields.h"
#include "platform/object/Component.h"

class Rigidbody;
namespace vehicle {
class RaycastWheels;
}

// A wheel (a runner, for the sleigh) as content describes it.
struct VehicleWheel {
    glm::vec3 position{0.0f};  // where its spring meets the chassis, local space
    float radius = 0.4f;
    bool steer = false;
    bool drive = true;
    bool handbrake = false;
};

// The sleigh's drive: an engine, brakes and steering on Bullet's raycast vehicle, on the
// Rigidbody of its own object.
// Units: maxspeed and speed in km/h, engineTorque in N·m, engine speeds in rpm, brake torques
// in N·m per wheel, angles in degrees. The sleigh's body should weigh a few hundred kilograms
// (540 kg drives as the game's tunings expect). The engine's VehiclePackage hears when it starts.
class VehicleController : public Component {
public:
    // Tuning.
    float maxspeed = 45.0f;
    float engineTorque = 1000.0f;
    float minEngineRPM = 1500.0f;
    float maxEngineRPM = 5000.0f;
    float brakeTorque = 600.0f;
    float handbrakeTorque = 2500.0f;
    float steerAngle = 30.0f;           // at rest
    float highspeedsteerAngle = 14.0f;  // at top speed: full lock then turns about 11 m wide at 45 km/h
    float steerSpeed = 18.0f;           // how fast the steering follows the input, full locks per second
    float reverseSpeed = 15.0f;         // km/h

    // Wheels: listed, or four laid out from the sizes below.
    std::vector<VehicleWheel> wheels;
    float wheelBase = 2.6f;
    float wheelTrack = 1.6f;
    float wheelHeight = 0.6f;
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.5f;
    float suspensionStiffness = 120.0f;
    float suspensionCompression = 6.0f;
    float suspensionDamping = 4.0f;
    float wheelFriction = 2.0f;
    float rollInfluence = 0.1f;

    // Driving state. Inputs are read from the player each step while canControl holds and
    // externalInput does not; otherwise whoever drives (an autopilot, a cut-scene) writes them.
    bool canControl = true;
    bool engineRunning = true;
    bool externalInput = false;
    float fuelInput = 0.0f;      // 0 to 1
    float brakeInput = 0.0f;     // 0 to 1
    float handbrakeInput = 0.0f; // 0 to 1
    float steerInput = 0.0f;     // -1 to 1
    float speed = 0.0f;          // km/h, as the speedometer shows it
    float engineRPM = 0.0f;
    bool reversing = false;

    VehicleController();
    ~VehicleController() override;

    Rigidbody* rigid() const;    // the body on the vehicle's own object
    int wheelsOnGround() const;  // wheels touching the ground after the last step

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void fields(Fields& f) override;

private:
    void hookWheels();
    void unhookWheels();
    void readPlayer();
    std::vector<VehicleWheel> layout() const;

    std::unique_ptr<vehicle::RaycastWheels> wheels_;
    Ref<Rigidbody> hookedTo_;
    float steer_ = 0.0f;  // the smoothed steering input
};

template <>
struct FieldCodec<VehicleWheel> {
    static bool read(const ContentValue& j, VehicleWheel& v, FieldContext& ctx, std::string& error);
};
