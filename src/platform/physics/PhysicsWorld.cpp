#include "platform/physics/PhysicsWorld.h"

#include "platform/object/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Simulation.h"

using physics::TriggerTracker;

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), sim_(std::make_unique<physics::Simulation>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void addPhysicsSystems(Engine& engine) {
    if (!engine.system<PhysicsWorld>()) engine.addSystem(std::make_unique<PhysicsWorld>(engine));
}

void PhysicsWorld::beginFrame() {
    // Content created since the last frame (a scene, a level) gets its slow first broad-phase
    // pass here, while loading, rather than in the middle of driving.
    if (sim_->freshContent()) sim_->prime();
}

void PhysicsWorld::fixedStep(float dt) {
    sim_->syncBeforeStep(dt);
    sim_->step(dt);
    sim_->writeBack();
    deliverTriggerEvents();
}

void PhysicsWorld::sceneUnloading() { tracker_.clear(); }

void PhysicsWorld::add(Collider& c) { sim_->addCollider(c); }
void PhysicsWorld::remove(Collider& c) { sim_->removeCollider(c); }
void PhysicsWorld::add(Rigidbody& rb) { sim_->addBody(rb); }
void PhysicsWorld::remove(Rigidbody& rb) { sim_->removeBody(rb); }

void PhysicsWorld::kinematicChanged(Rigidbody& rb) {
    if (rb.entry()) sim_->setKinematic(*rb.entry(), rb.isKinematic);
}

void PhysicsWorld::attach(Rigidbody& rb, physics::BodyAttachment& a) {
    if (rb.entry()) sim_->attach(*rb.entry(), a);
}

glm::vec3 PhysicsWorld::gravity() const { return physics::toGlm(sim_->world().getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    if (physics::finite(g)) sim_->world().setGravity(physics::bt(g));
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    s.colliders = sim_->colliderCount();
    s.triggers = sim_->triggerCount();
    s.bodies = sim_->bodyCount();
    s.overlaps = tracker_.touching();
    s.steps = sim_->steps();
    return s;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return sim_->world(); }

// ---- trigger events -------------------------------------------------------------------------

void PhysicsWorld::deliverTriggerEvents() {
    sim_->collectTouching(touching_);
    tracker_.update(touching_);
    deliver(tracker_.entered(), Event::Enter);
    deliver(tracker_.stayed(), Event::Stay);
    deliver(tracker_.left(), Event::Exit);
}

// Still in the world under the same registration: not switched off, not destroyed.
bool PhysicsWorld::live(Collider& c, unsigned id) const {
    return c.alive() && c.physicsId() == id && c.gameObject().activeInHierarchy();
}

void PhysicsWorld::deliver(const std::vector<TriggerTracker::Pair>& pairs, Event event) {
    events_ = pairs;  // handlers may run queries; keep our own copy
    for (TriggerTracker::Pair p : events_) {
        unsigned ida = TriggerTracker::first(p), idb = TriggerTracker::second(p);
        physics::ColliderEntry* a = sim_->find(ida);
        physics::ColliderEntry* b = sim_->find(idb);
        if (!a || !b) continue;  // one of them left the world: no event, not even a leave
        Collider* first = a->collider;
        Collider* second = b->collider;
        // The volume hears first, then whoever entered it.
        if (b->trigger && !a->trigger) {
            std::swap(first, second);
            std::swap(ida, idb);
        }
        if (!live(*first, ida) || !live(*second, idb)) continue;
        notify(*first, *second, ida, idb, event);
        if (!live(*first, ida) || !live(*second, idb)) continue;
        notify(*second, *first, idb, ida, event);
    }
}

void PhysicsWorld::notify(Collider& self, Collider& other, unsigned selfId, unsigned otherId, Event event) {
    // The collider's own object hears it, and the object of the body it moves with.
    // Handlers may add components: walk a copy.
    std::vector<Component*> targets;
    for (auto& c : self.gameObject().components()) targets.push_back(c.get());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        for (auto& c : rb->gameObject().components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!live(self, selfId) || !live(other, otherId)) break;
        if (!c->alive() || !c->gameObject().activeInHierarchy()) continue;
        switch (event) {
            case Event::Enter: c->OnTriggerEnter(other); break;
            case Event::Stay: c->OnTriggerStay(other); break;
            case Event::Exit: c->OnTriggerExit(other); break;
        }
    }
}
