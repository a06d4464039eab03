/*
 * Turns driver input into wheel forces, one physics step at a time. FixedUpdate hooks the wheels
 * to the current Rigidbody, takes input from the player or from whoever wrote the fields, works
 * out engine speed, drive, brakes and steering, and passes them to RaycastWheels as one
 * WheelCommand. Tuning is reread every step, but the wheel layout and centre of mass are taken
 * only when the wheels are hooked to a body. Reversing, engine speed and the smoothed steering
 * carry over from step to step.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/EngineModel.h"
#include "platform/vehicle/RaycastWheels.h"
#include "platform/vehicle/VehiclePackage.h"

namespace {
constexpr float kMs = 3.6f;                 // km/h per m/s
constexpr float kCoastDecel = 0.6f;         // m/s² of engine braking with the throttle off
constexpr float kOverspeedDecel = 4.0f;     // m/s² per multiple of the top speed while past it (after a boost)
constexpr float kAirDrag = 0.35f;           // newtons per (m/s)²

// A NaN or infinite input counts as 0; lo is 0 for the pedals and -1 for steering.
float input(float v, float lo) { return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f; }
float nonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

VehicleController::VehicleController() : wheels_(std::make_unique<vehicle::RaycastWheels>()) {}

// Defined here because unique_ptr needs the complete RaycastWheels type to delete it.
VehicleController::~VehicleController() = default;

Rigidbody* VehicleController::rigid() const { return gameObject().GetComponent<Rigidbody>(); }

int VehicleController::wheelsOnGround() const { return wheels_->wheelsOnGround(); }

std::vector<VehicleWheel> VehicleController::layout() const {
    if (!wheels.empty()) return wheels;
    // The default track of 1.6 and base of 2.6 put the wheels at x ±0.8 and z ±1.3. The front pair
    // steers, the rear pair takes the handbrake, and all four drive by VehicleWheel's default.
    float x = wheelTrack * 0.5f, z = wheelBase * 0.5f;
    std::vector<VehicleWheel> four(4);
    four[0].position = {-x, wheelHeight, z};
    four[1].position = {x, wheelHeight, z};
    four[2].position = {-x, wheelHeight, -z};
    four[3].position = {x, wheelHeight, -z};
    for (int i = 0; i < 4; ++i) {
        four[i].radius = wheelRadius;
        four[i].steer = i < 2;
        four[i].handbrake = i >= 2;
    }
    return four;
}

void VehicleController::hookWheels() {
    Rigidbody* rb = rigid();
    // Returns at once while the body is the same, which lets FixedUpdate call this every step; a
    // different body gets the wheels unhooked from the old one first.
    if (hookedTo_.get() == rb) return;
    unhookWheels();
    if (!rb) return;
    std::vector<vehicle::WheelSetup> setup;
    for (const VehicleWheel& w : layout())
        setup.push_back({w.position, w.radius > 0.0f ? w.radius : 0.4f, w.steer, w.drive, w.handbrake});
    vehicle::SuspensionSetup s{suspensionRestLength, suspensionStiffness, suspensionCompression, suspensionDamping,
                               wheelFriction, rollInfluence};
    // Must come before addAttachment: RaycastWheels builds its Bullet wheels from the stored
    // layout when it is attached.
    wheels_->configure(std::move(setup), s, rb->centerOfMass);
    hookedTo_ = rb;
    rb->addAttachment(wheels_.get());
}

void VehicleController::unhookWheels() {
    if (Rigidbody* rb = hookedTo_.get()) rb->removeAttachment(wheels_.get());
    // The body may be gone already, with nothing left to remove the attachment from, so the wheels
    // are also taken out of the world directly. detach does nothing if they are already out.
    if (auto* world = gameObject().engine().system<PhysicsWorld>()) wheels_->detach(world->bullet());
    hookedTo_.reset();
}

// The wheels stand on the ground from creation on, whether or not the controller is enabled.
void VehicleController::Awake() { hookWheels(); }

void VehicleController::Start() { VehiclePackage::of(gameObject().engine()).vehicleStarted(*this); }

// The wheels keep their last command while FixedUpdate no longer runs, so one final command is
// enough. At 540 kg on four wheels it brakes with 0.6 * 540 / 4 = 81 N each, and it leaves the
// steering where it was.
void VehicleController::OnDisable() {
    // Switched off: no more pull; the sleigh rolls to a stop.
    wheels_->apply({0.0f, kCoastDecel * wheels_->mass() / float(std::max(1, wheels_->wheelCount())), 0.0f, steer_},
                   Time::fixedDeltaTime());
}

void VehicleController::OnDestroy() { unhookWheels(); }

void VehicleController::readPlayer() {
    vehicle::DriverInput in = vehicle::readDriverInput(VehiclePackage::of(gameObject().engine()));
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    // The brake pedal reverses once the sleigh stands still, and brakes again going forward.
    float forwardKmh = wheels_->forwardSpeed() * kMs;
    // The speed test only starts reversing. Once set, it holds until the brake is let go or the
    // throttle is pressed, whatever the speed.
    if (in.brake > 0.0f && in.throttle <= 0.0f && forwardKmh < 2.0f) reversing = true;
    if (in.brake <= 0.0f || in.throttle > 0.0f) reversing = false;
    fuelInput = reversing ? 0.0f : in.throttle;
    // Kept while reversing too, since FixedUpdate then uses the brake pedal as the throttle.
    brakeInput = in.brake;
}

void VehicleController::FixedUpdate() {
    hookWheels();
    if (!wheels_->attached()) return;
    wheels_->tune({suspensionRestLength, suspensionStiffness, suspensionCompression, suspensionDamping, wheelFriction,
                   rollInfluence});
    const float dt = Time::deltaTime();
    if (canControl && !externalInput) readPlayer();
    else reversing = false;
    // Clamped after either source of input, because an external driver can write any value into
    // these fields.
    fuelInput = input(fuelInput, 0.0f);
    brakeInput = input(brakeInput, 0.0f);
    handbrakeInput = input(handbrakeInput, 0.0f);
    steerInput = input(steerInput, -1.0f);

    const vehicle::EngineTuning tuning = vehicle::sanitized({maxspeed, engineTorque, minEngineRPM, maxEngineRPM});
    const float forward = wheels_->forwardSpeed();
    const float kmh = forward * kMs;
    speed = std::fabs(kmh);

    // The engine.
    float throttle = engineRunning ? (reversing ? brakeInput : fuelInput) : 0.0f;
    float target = engineRunning ? vehicle::targetRPM(tuning, kmh, throttle) : 0.0f;
    // Each step builds on the last value, so a NaN would otherwise stay for good.
    if (!std::isfinite(engineRPM)) engineRPM = 0.0f;
    // Closes part of the gap each step: at dt 0.02 that is 16%, so going from 1500 towards 5000
    // rpm adds 560. The cap of 1 stops a step longer than 0.125 s from overshooting.
    engineRPM += (target - engineRPM) * std::min(1.0f, dt * 8.0f);

    // Divides torques into forces at the ground, with a floor to keep them bounded; the first
    // listed wheel's radius stands for all of them.
    const float radius = std::max(0.05f, wheels.empty() ? wheelRadius : wheels.front().radius);
    const float mass = wheels_->mass();
    const int count = std::max(1, wheels_->wheelCount());
    vehicle::WheelCommand c;
    float top = reversing ? std::min(tuning.maxspeed, nonNegative(reverseSpeed)) : tuning.maxspeed;
    // With the defaults at 1500 rpm: 1000 * 0.9 / 0.4 = 2250 N, shared later by the driven wheels.
    float pull = tuning.engineTorque * vehicle::torqueShare(tuning, engineRPM) / radius;
    // The limiter gets the speed in the direction being driven, so backing at -15 km/h counts as
    // 15 and meets a reverse top of 15 with no pull left.
    c.drive = throttle * pull * vehicle::speedLimiter(top, reversing ? -kmh : kmh) * (reversing ? -1.0f : 1.0f);
    // Squaring loses the sign, so copysign restores it and drag opposes motion either way; 12.5
    // m/s gives about 55 N.
    c.drive -= std::copysign(kAirDrag * forward * forward, forward);

    // Brakes: the pedal (unless it drives backwards), engine braking, and over-speed.
    c.brake = reversing ? 0.0f : brakeInput * nonNegative(brakeTorque) / radius;
    if (throttle <= 0.0f && c.brake <= 0.0f) c.brake = kCoastDecel * mass / float(count);
    // Past its top speed (out of a boost) the engine is turned faster than it runs: it brakes the
    // sleigh the harder the further past it is, through the runners on the ground.
    if (speed > tuning.maxspeed * 1.02f) {
        // Only wheels on the ground can brake, so they share the total; counting at least two (or
        // the only one) keeps a single touching wheel from taking it all.
        int grounded = std::clamp(wheels_->wheelsOnGround(), std::min(2, count), count);
        // At 90 km/h with a top of 45, 540 kg and four wheels down: 4 * 2 * 540 / 4 = 1080 N each.
        c.brake += kOverspeedDecel * speed / tuning.maxspeed * mass / float(grounded);
    }
    c.handbrake = handbrakeInput * nonNegative(handbrakeTorque) / radius;

    // Steering: smoothed, and narrower at speed so that curves do not roll the sleigh.
    float step = std::max(0.0f, steerSpeed) * dt;
    // At steerSpeed 18 and dt 0.02 a step is at most 0.36, so centre to full lock takes three
    // steps.
    steer_ += std::clamp(steerInput - steer_, -step, step);
    float share = tuning.maxspeed > 0.0f ? std::min(1.0f, speed / tuning.maxspeed) : 0.0f;
    // Halfway to top speed the defaults give 30 - 16 * 0.5 = 22 degrees at full lock.
    float angle = steerAngle + (highspeedsteerAngle - steerAngle) * share;
    c.steer = glm::radians(angle) * steer_;
    wheels_->apply(c, dt);
}

void VehicleController::fields(Fields& f) {
    f("maxspeed", maxspeed)("engineTorque", engineTorque)("minEngineRPM", minEngineRPM)("maxEngineRPM", maxEngineRPM);
    f("brakeTorque", brakeTorque)("handbrakeTorque", handbrakeTorque)("steerAngle", steerAngle);
    f("highspeedsteerAngle", highspeedsteerAngle)("steerSpeed", steerSpeed)("reverseSpeed", reverseSpeed);
    f("wheels", wheels)("wheelBase", wheelBase)("wheelTrack", wheelTrack)("wheelHeight", wheelHeight);
    f("wheelRadius", wheelRadius)("suspensionRestLength", suspensionRestLength);
    f("suspensionStiffness", suspensionStiffness)("suspensionCompression", suspensionCompression);
    f("suspensionDamping", suspensionDamping)("wheelFriction", wheelFriction)("rollInfluence", rollInfluence);
    f("canControl", canControl)("engineRunning", engineRunning)("externalInput", externalInput);
    // The checks below correct values that were just read, so they are skipped otherwise.
    if (!f.reading()) return;
    // Sizes and strengths that must be positive; a bad one keeps its default.
    struct Check {
        const char* key;
        float& value;
        float fallback;
    } checks[] = {{"maxspeed", maxspeed, 45.0f}, {"engineTorque", engineTorque, 1000.0f},
                  {"wheelRadius", wheelRadius, 0.4f}, {"suspensionRestLength", suspensionRestLength, 0.5f},
                  {"suspensionStiffness", suspensionStiffness, 120.0f}, {"brakeTorque", brakeTorque, 600.0f}};
    // Only keys present in the content are checked. The negated comparison also catches NaN, and
    // value is a reference, so the fallback lands in the field itself.
    for (auto& c : checks)
        if (f.has(c.key) && !(c.value > 0.0f)) {
            f.fail(c.key, "must be more than 0");
            c.value = c.fallback;
        }
    for (size_t i = 0; i < wheels.size(); ++i)
        if (!(wheels[i].radius > 0.0f)) {
            f.fail("wheels", "wheel " + std::to_string(i) + " needs a radius above 0");
            wheels[i].radius = 0.4f;
        }
}

bool FieldCodec<VehicleWheel>::read(const ContentValue& j, VehicleWheel& v, FieldContext& ctx, std::string& error) {
    if (!j.isRecord()) return error = "expected a wheel {\"position\", \"radius\", \"steer\", \"drive\", \"handbrake\"}", false;
    // Read into a fresh wheel and copied at the end: a failed read leaves v untouched, and absent
    // keys take VehicleWheel's defaults rather than v's old values. An unknown key fails the whole
    // wheel.
    VehicleWheel w;
    for (auto& [key, value] : j.members()) {
        bool ok = key == "position"  ? FieldCodec<glm::vec3>::read(value, w.position, ctx, error)
                  : key == "radius"  ? FieldCodec<float>::read(value, w.radius, ctx, error)
                  : key == "steer"   ? FieldCodec<bool>::read(value, w.steer, ctx, error)
                  : key == "drive"   ? FieldCodec<bool>::read(value, w.drive, ctx, error)
                  : key == "handbrake" ? FieldCodec<bool>::read(value, w.handbrake, ctx, error)
                                       : (error = "unknown wheel key \"" + std::string(key) + "\"", false);
        if (!ok) return false;
    }
    v = w;
    return true;
}
