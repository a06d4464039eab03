/*
 * Finds overlaps and ray hits in two stages: a bounding-box tree picks candidates cheaply, then
 * their real shapes are tested. Each entry's `leaf` ties it to its node in the tree, and the
 * node's data points back to the entry, so an entry must be removed before it is destroyed or
 * moved in memory.
 */
#include "platform/physics/TriggerField.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Overlap.h"

namespace physics {
namespace {

btDbvtVolume boundsOf(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

}  // namespace

void TriggerField::add(ColliderEntry& e) { e.leaf = tree_.insert(boundsOf(*e.object), &e); }

void TriggerField::moved(ColliderEntry& e) {
    btDbvtVolume bounds = boundsOf(*e.object);
    tree_.update(e.leaf, bounds);
}

void TriggerField::remove(ColliderEntry& e) {
    // A null leaf means the entry is not in the tree, so a second removal does nothing.
    if (!e.leaf) return;
    tree_.remove(e.leaf);
    e.leaf = nullptr;
}

// The work grows with the tree: 100 leaves give 26 passes, and the 1 keeps small trees improving
// too.
void TriggerField::optimize() { tree_.optimizeIncremental(1 + tree_.m_leaves / 4); }

void TriggerField::collect(const std::vector<ColliderEntry*>& movers, btCollisionWorld& world,
                           std::vector<TriggerTracker::Pair>& out) {
    if (!tree_.m_root) return;
    struct Overlaps : btDbvt::ICollide {
        std::vector<ColliderEntry*>& found;
        explicit Overlaps(std::vector<ColliderEntry*>& list) : found(list) {}
        void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<ColliderEntry*>(leaf->data)); }
    } overlaps(found_);
    for (ColliderEntry* mover : movers) {
        // `overlaps` refers to this same list, so clearing it readies the visitor for the next
        // mover and keeps the memory.
        found_.clear();
        tree_.collideTV(tree_.m_root, boundsOf(*mover->object), overlaps);
        for (ColliderEntry* volume : found_)
            if (overlapping(*mover->object, *volume->object, world))
                out.push_back(TriggerTracker::pair(mover->id, volume->id));
    }
}

void TriggerField::rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
    if (!tree_.m_root) return;
    struct Along : btDbvt::ICollide {
        btVector3 from, to;
        btCollisionWorld::RayResultCallback* callback;
        void Process(const btDbvtNode* leaf) override {
            auto* e = static_cast<ColliderEntry*>(leaf->data);
            btCollisionObject* o = e->object.get();
            btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(start, end, o, o->getCollisionShape(), o->getWorldTransform(), *callback);
        }
    } along;
    along.from = from;
    along.to = to;
    along.callback = &callback;
    // The tree only tells which boxes the ray crosses; Process then tests the shape itself.
    btDbvt::rayTest(tree_.m_root, from, to, along);
}

}  // namespace physics
