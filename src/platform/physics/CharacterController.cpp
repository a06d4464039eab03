/*
 * Moves a capsule by sweeping it through the Bullet world and sliding along what it meets. Move()
 * hands the motion to PhysicsWorld::moveCharacter, defined here as well, and afterwards derives
 * the velocity from how far the transform really travelled. The sweep reuses the shape held in the
 * collider's entry, so without a resolved entry the character moves with no collision at all.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Simulation.h"

void CharacterController::fields(Fields& f) {
    Collider::fields(f);
    f("center", center)("radius", radius)("height", height)("slopeLimit", slopeLimit)("skinWidth", skinWidth);
    checkExtent(f, "radius", radius);
    checkExtent(f, "height", height);
}

bool CharacterController::makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field,
                                    std::string& error) {
    float r = radius * std::max(scale.x, scale.z), h = height * scale.y;
    if (!(std::isfinite(r) && r > 0.0f)) return field = "radius", error = "a character needs a radius above 0", false;
    if (!(std::isfinite(h) && h > 0.0f)) return field = "height", error = "a character needs a height above 0", false;
    // Bullet wants the distance between the cap centres, not the whole length: height 2 with
    // radius 0.5 gives 1.
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
    return true;
}

void CharacterController::Move(const glm::vec3& motion) {
    // A NaN or infinite motion is dropped whole; grounded_ and velocity_ keep their last values.
    if (!physics::finite(motion)) return;
    auto* world = gameObject().engine().system<PhysicsWorld>();
    glm::vec3 before = transform().position();
    if (world) {
        grounded_ = world->moveCharacter(*this, motion);
    } else {
        transform().setPosition(before + motion);
        grounded_ = false;
    }
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (transform().position() - before) / dt : glm::vec3(0.0f);
}

namespace {

// The nearest solid thing a swept capsule meets.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    SweepHit(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {
        m_collisionFilterGroup = physics::kCharacter;
        m_collisionFilterMask = physics::kGroundMask;
    }
    // Replaces Bullet's two-way filter: only the other object's group counts, so triggers, sensors
    // and other characters never stop the sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & physics::kGroundMask) != 0;
    }
};

}  // namespace

bool PhysicsWorld::moveCharacter(CharacterController& cc, const glm::vec3& motion) {
    sim_->flush();
    physics::ColliderEntry* e = sim_->find(cc.physicsId());
    Transform& t = cc.transform();
    if (!e || !e->resolved) {
        t.setPosition(t.position() + motion);
        return false;
    }
    auto* shape = static_cast<btConvexShape*>(e->shape.shape.get());
    const glm::quat rot = t.rotation();
    const glm::vec3 offset = rot * (cc.center * t.lossyScale());
    // From here on pos is the capsule's centre, not the object's origin; the offset comes off
    // again at the end.
    glm::vec3 pos = t.position() + offset;
    glm::vec3 remaining = motion;
    const float cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    const float skin = std::max(0.001f, cc.skinWidth);
    bool grounded = false;
    for (int slide = 0; slide < 4; ++slide) {
        float length = glm::length(remaining);
        if (length < 1e-5f) break;
        btTransform from = physics::bt(pos, rot), to = physics::bt(pos + remaining, rot);
        SweepHit hit(from.getOrigin(), to.getOrigin());
        sim_->world().convexSweepTest(shape, from, to, hit);
        if (!hit.hasHit()) {
            pos += remaining;
            break;
        }
        // Stop a skin short of the surface, then slide along it with what is left.
        float travel = std::max(0.0f, hit.m_closestHitFraction * length - skin);
        // With 1 m left, a hit at fraction 0.5 and a skin of 0.02, this advances 0.48 m and leaves
        // 0.52 m to slide.
        pos += remaining * (travel / length);
        glm::vec3 n = glm::normalize(physics::toGlm(hit.m_hitNormalWorld));
        // Ground is noticed only through a hit, so a zero motion returns false. At a limit of 45
        // degrees n.y must reach about 0.707.
        if (n.y >= cosLimit) grounded = true;
        remaining *= 1.0f - travel / length;
        remaining -= n * glm::dot(remaining, n);
    }
    t.setPosition(pos - offset);
    // Bullet's copy moves along at once, so that later queries find the character in its new
    // place.
    e->object->setWorldTransform(physics::bt(pos, rot));
    sim_->world().updateSingleAabb(e->object.get());
    return grounded;
}
