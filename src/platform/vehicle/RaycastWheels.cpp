#include "platform/vehicle/RaycastWheels.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace vehicle {
namespace {

// The nearest point where a ray meets a box, worked out exactly. Bullet's ray test against a box
// is only as exact as the box is small: on a snowfield a kilometre wide it misses by a few
// centimetres, enough to lift the runners off the ground every other step and leave the sleigh
// crawling on its springs. A wheel's ray is short and boxes are most of the ground.
struct BoxHit {
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;

    void test(const btCollisionObject& box, const btVector3& from, const btVector3& to) {
        const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
        const btTransform& pose = box.getWorldTransform();
        btVector3 half = shape.getHalfExtentsWithMargin();
        btScalar at = fraction;
        btVector3 normal;
        if (!btRayAabb(pose.invXform(from), pose.invXform(to), -half, half, at, normal) || at >= fraction) return;
        fraction = at;
        this->normal = pose.getBasis() * -normal;  // btRayAabb's normal points into the box
        object = &box;
    }
};

// Wheel rays: solid ground and other bodies, never the own chassis, never a trigger.
class GroundRaycaster : public btVehicleRaycaster {
public:
    GroundRaycaster(btDiscreteDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Nearest : btCollisionWorld::ClosestRayResultCallback {
            Nearest(const btVector3& a, const btVector3& b, const btCollisionObject& self)
                : ClosestRayResultCallback(a, b), self(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                if (!(proxy->m_collisionFilterGroup & physics::kGroundMask) || proxy->m_clientObject == &self) return false;
                auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
                box.test(object, m_rayFromWorld, m_rayToWorld);  // measured here, so Bullet's own test is skipped
                return false;
            }
            const btCollisionObject& self;
            mutable BoxHit box;
        } hit(from, to, self_);
        world_.rayTest(from, to, hit);
        if (hit.box.object && hit.box.fraction < hit.m_closestHitFraction) {
            hit.m_closestHitFraction = hit.box.fraction;
            hit.m_collisionObject = hit.box.object;
            hit.m_hitNormalWorld = hit.box.normal;
            hit.m_hitPointWorld = from.lerp(to, hit.box.fraction);
        }
        if (!hit.hasHit()) return nullptr;
        result.m_hitPointInWorld = hit.m_hitPointWorld;
        result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
        result.m_distFraction = hit.m_closestHitFraction;
        return const_cast<btCollisionObject*>(hit.m_collisionObject);
    }

private:
    btDiscreteDynamicsWorld& world_;
    const btCollisionObject& self_;
};

// A kinematic chassis (a cut-scene holding the sleigh) has no mass for the springs to carry.
class ChassisWheels : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar dt) override {
        if (getRigidBody()->getInvMass() > 0.0f) btRaycastVehicle::updateAction(world, dt);
    }
};

}  // namespace

RaycastWheels::~RaycastWheels() = default;

void RaycastWheels::configure(std::vector<WheelSetup> wheels, const SuspensionSetup& suspension, glm::vec3 com) {
    wheels_ = std::move(wheels);
    suspension_ = suspension;
    centreOfMass_ = com;
}

void RaycastWheels::attach(btDiscreteDynamicsWorld& world, btRigidBody& chassis) {
    if (vehicle_) detach(world);
    chassis_ = &chassis;
    raycaster_ = std::make_unique<GroundRaycaster>(world, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<ChassisWheels>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z
    for (const WheelSetup& w : wheels_) {
        btVector3 at = physics::bt(w.position - centreOfMass_);
        vehicle_->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspension_.restLength, w.radius, tuning,
                           w.steer);
    }
    tune(suspension_);
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world.addAction(vehicle_.get());
    // A new body carries on with the last command; a fresh one stands with its brakes lightly on.
    if (lastDt_ > 0.0f) {
        apply(last_, lastDt_);
    } else {
        WheelCommand resting;
        resting.brake = 0.6f * mass() / float(std::max(1, vehicle_->getNumWheels()));
        apply(resting, 0.02f);
    }
}

void RaycastWheels::tune(const SuspensionSetup& s) {
    suspension_ = s;
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_suspensionRestLength1 = s.restLength;
        w.m_maxSuspensionTravelCm = s.restLength * 100.0f;
        w.m_suspensionStiffness = s.stiffness;
        w.m_wheelsDampingCompression = s.compression;
        w.m_wheelsDampingRelaxation = s.damping;
        w.m_frictionSlip = s.friction;
        w.m_rollInfluence = s.rollInfluence;
        w.m_maxSuspensionForce = 1e9f;  // the spring limit is its travel, not a force
    }
}

void RaycastWheels::detach(btDiscreteDynamicsWorld& world) {
    if (!vehicle_) return;
    world.removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
}

void RaycastWheels::apply(const WheelCommand& c, float dt) {
    last_ = c;
    lastDt_ = dt;
    if (!vehicle_) return;
    int driven = 0;
    for (const WheelSetup& w : wheels_) driven += w.drive ? 1 : 0;
    for (int i = 0; i < vehicle_->getNumWheels() && i < int(wheels_.size()); ++i) {
        const WheelSetup& w = wheels_[i];
        float brake = c.brake + (w.handbrake ? c.handbrake : 0.0f);
        // Bullet lets a wheel either pull or brake; braking wins.
        float engine = (w.drive && driven > 0 && brake <= 0.0f) ? c.drive / float(driven) : 0.0f;
        vehicle_->applyEngineForce(engine, i);
        vehicle_->setBrake(brake * dt, i);  // Bullet's brake is the most impulse the wheel may take per step
        vehicle_->setSteeringValue(w.steer ? c.steer : 0.0f, i);
    }
}

float RaycastWheels::forwardSpeed() const {
    if (!chassis_) return 0.0f;
    btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
    return chassis_->getLinearVelocity().dot(forward);
}

int RaycastWheels::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

int RaycastWheels::wheelCount() const { return vehicle_ ? vehicle_->getNumWheels() : int(wheels_.size()); }

float RaycastWheels::mass() const {
    return chassis_ && chassis_->getInvMass() > 0.0f ? 1.0f / chassis_->getInvMass() : 0.0f;
}

}  // namespace vehicle
