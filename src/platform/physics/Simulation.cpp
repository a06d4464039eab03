/*
 * Brings colliders into the Bullet world, keeps track of which still ones have moved, and answers
 * ray tests. addCollider only makes a record and queues it; flush then lets resolve pick its
 * shape, group and owner, and rebuilds the compound of each body whose colliders changed. A
 * collider becomes a character, a part of the nearest live body at or above it, or a still object;
 * still triggers live in field_ and the others in Bullet's world. unresolve undoes resolve but
 * keeps the record and shape, so an entry can be queued again when its body comes or goes.
 */
#include "platform/physics/Simulation.h"

#include <algorithm>

#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Poses.h"

namespace physics {

// Two groups meet only if each lists the other, so a change here needs its mirror entry. A body's
// compound (kBody) makes the solid contacts, while kSensor, the same colliders one by one, lists
// triggers only.
int maskOf(int group) {
    switch (group) {
        case kStaticSolid: return kBody | kAttachedTrigger;
        case kTrigger: return kSensor | kAttachedTrigger | kCharacter;
        case kBody: return kStaticSolid | kBody | kCharacter;
        case kSensor: return kTrigger | kAttachedTrigger;
        case kAttachedTrigger: return kStaticSolid | kTrigger | kSensor | kAttachedTrigger | kCharacter;
        case kCharacter: return kTrigger | kBody | kAttachedTrigger;
        default: return 0;
    }
}

namespace {

// Groups both ways; never two parts of one body; nothing between two things that cannot move
// unless one of them is a trigger.
struct GroupFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Setting a filter callback replaces Bullet's own group and mask test, so it is repeated
        // here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Body tags start at 1, while Bullet's default index is -1, so two objects without a body
        // never count as parts of the same one.
        if (a->getUserIndex2() > 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
        const int triggers = kTrigger | kAttachedTrigger;
        // A kinematic body resting on static ground makes no pair, but an attached trigger,
        // kinematic too, still meets that ground.
        if (!((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & triggers) &&
            a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
            return false;
        return true;
    }
};

}  // namespace

Simulation::Simulation(Engine& engine) : engine_(engine) {
    // Pools for a few hundred contacts, not Bullet's four thousand (4 MB written at start-up);
    // beyond them Bullet takes memory from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    // Later objects keep plain pointers to earlier ones. The members are declared in this order,
    // so they are destroyed the other way round, the world first.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<GroupFilter>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Sleeping static colliders keep their bounding boxes; we refresh the ones that move.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

Simulation::~Simulation() {
    // Watches go first, as a transform may outlive this object and would call it back.
    for (auto& [transform, w] : watched_) transform->setWatch(nullptr);
    for (auto& [id, e] : colliders_)
        if (e->resolved && e->group != kTrigger) world_->removeCollisionObject(e->object.get());
    for (auto& b : bodies_) {
        for (auto* a : b->rigidbody->attachments()) a->detach(*world_);
        world_->removeRigidBody(b->body.get());
        b->rigidbody->entry_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

void Simulation::report(Component& c, const std::string& field, const std::string& message) {
    std::string kind = c.typeName().empty() ? "physics" : c.typeName();
    if (auto* content = engine_.system<ContentLibrary>())
        content->report(c.gameObject(), field, kind + ": " + message);
}

ColliderEntry* Simulation::find(unsigned id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.get();
}

// ---- colliders ------------------------------------------------------------------------------

void Simulation::addCollider(Collider& c) {
    // Ids start at 1, so 0 means not registered, and a second call does nothing.
    if (c.physicsId()) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->transform = &c.transform();
    e->id = nextId_++;
    c.setPhysicsId(e->id);
    pending_.push_back(e.get());
    colliders_[e->id] = std::move(e);
    fresh_ = true;
}

void Simulation::removeCollider(Collider& c) {
    ColliderEntry* e = find(c.physicsId());
    c.setPhysicsId(0);
    if (!e) return;
    // The order matters: unresolve makes Bullet and the compound let go of the object and shape,
    // pending_ drops its plain pointer, and only then does the erase free the entry.
    unresolve(*e);
    std::erase(pending_, e);
    colliders_.erase(e->id);
}

BodyEntry* Simulation::bodyFor(Collider& c) const {
    // A character moves by itself and never becomes part of a body above it.
    if (dynamic_cast<CharacterController*>(&c)) return nullptr;
    // The search starts at the collider's own object and passes over a Rigidbody that has no live
    // body, so a disabled one leaves its colliders to the next body up, or standing still.
    for (Object* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->entry_) return rb->entry_;
    return nullptr;
}

bool Simulation::buildShape(ColliderEntry& e, const glm::vec3& scale) {
    // A shape is built for one scale and reused while that holds. On failure the old shape and
    // scale stay in place.
    if (e.shape.shape && e.shapeScale == scale) return true;
    std::string field, error;
    OwnedShape shape;
    if (!finite(scale) || std::min({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) < 1e-6f) {
        field = "scale";
        error = "the object's scale leaves the collider no size";
    } else if (e.collider->makeShape(glm::abs(scale), shape, field, error)) {
        e.shape = std::move(shape);
        e.shapeScale = scale;
        return true;
    }
    if (!e.collider->valuesReported()) report(*e.collider, field, error + "; the collider is left out");
    return false;
}

void Simulation::resolve(ColliderEntry& e) {
    if (e.resolved || e.failed) return;
    Collider& c = *e.collider;
    const bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
    BodyEntry* b = bodyFor(c);
    if (!buildShape(e, e.transform->lossyScale())) {
        e.failed = true;
        return;
    }
    if (b && c.concave() && !c.isTrigger && !b->rigidbody->isKinematic) {
        report(c, "", "a mesh collider cannot move with a non-kinematic Rigidbody; it is left out");
        e.failed = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape.shape.get());
    object->setUserPointer(&e);
    object->setUserIndex(int(e.id));
    // A copy of the flag as it is now, so unresolve lowers triggers_ only if it was raised here,
    // even if isTrigger changes in between.
    e.trigger = c.isTrigger;
    if (character) {
        e.group = kCharacter;
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setWorldTransform(shapePose(*e.collider, *e.transform));
        characters_.push_back(&e);
    } else if (b) {
        e.group = c.isTrigger ? kAttachedTrigger : kSensor;
        e.body = b;
        b->colliders.push_back(&e);
        if (!c.isTrigger) b->shapeDirty = true;
        // The pose as seen from the body's centre of mass. With the body at (0, 1, 0), unturned,
        // and the shape at (2, 1, 0), local is (2, 0, 0); the same value places the shape in the
        // compound.
        e.local = b->body->getWorldTransform().inverse() * shapePose(*e.collider, *e.transform);
        object->setUserIndex2(b->tag);
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setWorldTransform(b->body->getWorldTransform() * e.local);
    } else {
        e.group = c.isTrigger ? kTrigger : kStaticSolid;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setActivationState(ISLAND_SLEEPING);
        object->setWorldTransform(shapePose(*e.collider, *e.transform));
        object->setFriction(0.8f);
    }
    if (e.trigger) ++triggers_;
    e.object = std::move(object);
    e.resolved = true;
    if (e.group == kTrigger)
        field_.add(e);
    else
        world_->addCollisionObject(e.object.get(), e.group, maskOf(e.group));
    if (e.group == kStaticSolid || e.group == kTrigger) watch(e);
    if (e.group == kSensor || e.group == kAttachedTrigger || e.group == kCharacter) movers_.push_back(&e);
}

void Simulation::unresolve(ColliderEntry& e) {
    e.failed = false;
    if (!e.resolved) return;
    if (e.group == kTrigger)
        field_.remove(e);
    else
        world_->removeCollisionObject(e.object.get());
    if (e.trigger) --triggers_;
    if (e.watched) unwatch(e);
    std::erase(characters_, &e);
    std::erase(movers_, &e);
    if (BodyEntry* b = e.body) {
        // Taken off the list first, or the rebuild below would put the shape straight back.
        std::erase(b->colliders, &e);
        e.body = nullptr;
        // The compound must let go of the shape before it may be freed.
        if (e.inCompound) rebuildCompound(*b);
    }
    e.object.reset();
    e.resolved = false;
}

void Simulation::watch(ColliderEntry& e) {
    Transform& t = *e.transform;
    // Colliders on one transform share a record, and the watch is lifted only when the last of
    // them leaves.
    watched_[&t].colliders.push_back(&e);
    t.setWatch(this);
    e.watched = true;
    e.worldPos = t.position();
    e.worldRot = t.rotation();
    e.worldScale = t.lossyScale();
}

void Simulation::unwatch(ColliderEntry& e) {
    Transform& t = *e.transform;
    e.watched = false;
    auto it = watched_.find(&t);
    if (it == watched_.end()) return;
    std::erase(it->second.colliders, &e);
    if (!it->second.colliders.empty()) return;
    if (it->second.moved) std::erase(moved_, &t);
    watched_.erase(it);
    t.setWatch(nullptr);
}

void Simulation::transformMoved(Transform& t) {
    auto it = watched_.find(&t);
    // The flag keeps a transform in moved_ once, however often it moves before it is placed again.
    if (it == watched_.end() || it->second.moved) return;
    it->second.moved = true;
    moved_.push_back(&t);
}

void Simulation::flush() {
    if (!pending_.empty()) {
        std::vector<ColliderEntry*> batch;
        // Swapped out first, so that anything queued while resolving waits for the next flush
        // instead of disturbing the loop.
        batch.swap(pending_);
        for (ColliderEntry* e : batch) resolve(*e);
    }
    // Comes after the colliders are resolved, so a body that gained three of them is rebuilt once.
    for (auto& b : bodies_)
        if (b->shapeDirty) rebuildCompound(*b);
}

void Simulation::prime() {
    flush();
    field_.optimize();
    world_->computeOverlappingPairs();
    fresh_ = false;
}

bool Simulation::rayTest(const btVector3& from, const btVector3& to, int groups,
                         btCollisionWorld::ClosestRayResultCallback& hit) {
    world_->rayTest(from, to, hit);
    // Still triggers are not in Bullet's world and need this second pass; both passes share one
    // callback, which keeps the nearest hit.
    if (groups & kTrigger) field_.rayTest(from, to, hit);
    return hit.hasHit();
}

}  // namespace physics
