#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/object/Ray.h"
#include "platform/object/System.h"
#include "platform/physics/TriggerTracker.h"

class Collider;
class CharacterController;
class Engine;
class Rigidbody;
struct RaycastHit;
class btDiscreteDynamicsWorld;
namespace physics {
class Simulation;
class BodyAttachment;
}

// The physics of a running engine on Bullet: one step per fixed step, then trigger events.
// Headless and windowed runs simulate alike.
//
// Trigger events go to every component of both colliders' objects (and of the body's object when
// the collider sits on a child), switched-off components included; never to an object that is
// inactive or destroyed, and nothing at all (no leave) when a collider leaves the world inside a
// trigger. Colliders without a Rigidbody follow their transforms too: up to 64 of them are looked
// at per step, and those that moved lately at every step; a collider that moves all the time
// (a platform, a pusher) is followed exactly with a kinematic Rigidbody.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void beginFrame() override;   // brings newly loaded content in and takes its first, slow step
    void fixedStep(float dt) override;
    void sceneUnloading() override;

    // Membership, as components are switched on and off.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void kinematicChanged(Rigidbody& body);
    void attach(Rigidbody& body, physics::BodyAttachment& attachment);

    bool raycast(const Ray& ray, float maxDistance, bool hitTriggers, RaycastHit& hit);
    // Moves a character by `motion`, sliding along solid colliders; returns whether it touched ground.
    bool moveCharacter(CharacterController& character, const glm::vec3& motion);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    struct Stats {
        size_t colliders = 0;
        size_t triggers = 0;
        size_t bodies = 0;
        size_t overlaps = 0;   // trigger pairs touching after the last step
        int64_t steps = 0;
    };
    Stats stats() const;

    btDiscreteDynamicsWorld& bullet();
    physics::Simulation& simulation() { return *sim_; }

private:
    enum class Event { Enter, Stay, Exit };
    void deliverTriggerEvents();
    void deliver(const std::vector<physics::TriggerTracker::Pair>& pairs, Event event);
    void notify(Collider& self, Collider& other, unsigned selfId, unsigned otherId, Event event);
    bool live(Collider& c, unsigned id) const;

    Engine& engine_;
    std::unique_ptr<physics::Simulation> sim_;
    physics::TriggerTracker tracker_;
    std::vector<physics::TriggerTracker::Pair> touching_;
    std::vector<physics::TriggerTracker::Pair> events_;
};

// Adds the physics world to an engine (headless or not: the same simulation).
void addPhysicsSystems(Engine& engine);
