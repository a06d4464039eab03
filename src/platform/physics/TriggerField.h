#pragma once
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriggerTracker.h"

namespace physics {

struct ColliderEntry;

// The trigger volumes that stand still (no body): kept out of the Bullet world, in a bounding-box
// tree of their own, so that a level's hundreds of gifts and checkpoints cost nothing per step.
// Each step the few moving colliders look up the volumes around them.
class TriggerField {
public:
    TriggerField() = default;
    TriggerField(const TriggerField&) = delete;
    TriggerField& operator=(const TriggerField&) = delete;

    void add(ColliderEntry& e);
    void moved(ColliderEntry& e);  // after its object's world transform changed
    void remove(ColliderEntry& e);
    void optimize();

    // Pairs of moving colliders and field volumes that overlap.
    void collect(const std::vector<ColliderEntry*>& movers, btCollisionWorld& world,
                 std::vector<TriggerTracker::Pair>& out);
    // The nearest volume along a ray, if nearer than `callback` already has.
    void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);

private:
    btDbvt tree_;
    std::vector<ColliderEntry*> found_;
};

}  // namespace physics
