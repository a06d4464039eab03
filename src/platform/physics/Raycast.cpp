/*
 * Casts a ray into the physics world and reports the nearest collider it meets. The free functions
 * look up the current engine's world on each call and pass the ray on; with no engine or no such
 * system a cast misses and gravity reads as 9.81 downwards. The world's own cast checks the ray,
 * brings waiting colliders in, and turns Bullet's result into a RaycastHit.
 */
#include "platform/object/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Simulation.h"

namespace {

// The nearest hit among the groups asked for. Bodies are hit through their colliders' own
// objects, so the hit names the very collider.
struct RayHit : btCollisionWorld::ClosestRayResultCallback {
    RayHit(const btVector3& from, const btVector3& to, int groups) : ClosestRayResultCallback(from, to), groups(groups) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base test would also want the object's mask to accept the ray, and maskOf has no bit
        // for rays, so only the group counts.
        return (proxy->m_collisionFilterGroup & groups) != 0;
    }
    int groups;
};

PhysicsWorld* currentWorld() { return Engine::exists() ? Engine::current().system<PhysicsWorld>() : nullptr; }

}  // namespace

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers, RaycastHit& hit) {
    if (!physics::finite(ray.origin) || !physics::finite(ray.direction) || !(maxDistance > 0.0f)) return false;
    float length = glm::length(ray.direction);
    if (length < 1e-9f) return false;
    // Colliders added since the last flush are still pending; without this the ray would pass
    // through them.
    sim_->flush();
    glm::vec3 dir = ray.direction / length;
    // The cap keeps the end point finite for an endless ray. The hit fraction is of this length:
    // with a reach of 50, a fraction of 0.25 is a distance of 12.5.
    float reach = std::min(maxDistance, 1e6f);
    btVector3 from = physics::bt(ray.origin), to = physics::bt(ray.origin + dir * reach);
    int groups = physics::kStaticSolid | physics::kSensor | physics::kCharacter;
    if (hitTriggers) groups |= physics::kTrigger | physics::kAttachedTrigger;
    RayHit result(from, to, groups);
    if (!sim_->rayTest(from, to, groups, result)) return false;
    auto* entry = static_cast<physics::ColliderEntry*>(result.m_collisionObject->getUserPointer());
    if (!entry) return false;
    hit.point = physics::toGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(physics::toGlm(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * reach;
    hit.collider = entry->collider;
    return true;
}

namespace Physics {

bool queriesHitTriggers = true;

bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* world = currentWorld();
    return world && world->raycast(ray, maxDistance, queriesHitTriggers, hit);
}

bool Raycast(const Ray& ray, RaycastHit& hit) { return Raycast(ray, 1e6f, hit); }

glm::vec3 gravity() {
    PhysicsWorld* world = currentWorld();
    return world ? world->gravity() : glm::vec3(0, -9.81f, 0);
}

void setGravity(const glm::vec3& g) {
    if (PhysicsWorld* world = currentWorld()) world->setGravity(g);
}

}  // namespace Physics
