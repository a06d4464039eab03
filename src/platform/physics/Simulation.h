#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/TriggerField.h"
#include "platform/physics/TriggerTracker.h"

class Component;
class Engine;

namespace physics {

// The Bullet world and the records of everything in it. PhysicsWorld drives it step by step.
// It watches the transforms of the colliders that stand still in the world (no body): when one
// moves, or a parent of one, it is put in its new place before the next step.
class Simulation : public TransformWatch {
public:
    explicit Simulation(Engine& engine);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Membership. Colliders and bodies join at the next flush; they leave at once.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void setKinematic(BodyEntry& body, bool kinematic);
    void attach(BodyEntry& body, BodyAttachment& attachment);

    void flush();                     // brings pending colliders into the world
    bool freshContent() const { return fresh_; }
    void prime();                     // the broad phase's first pass over new content
    void syncBeforeStep(float dt);    // transforms into the world
    void step(float dt);
    void writeBack();                 // moved bodies back into their transforms
    void collectTouching(std::vector<TriggerTracker::Pair>& out);  // trigger pairs in contact

    // The nearest collider along a ray among the groups asked for.
    bool rayTest(const btVector3& from, const btVector3& to, int groups, btCollisionWorld::ClosestRayResultCallback& hit);
    ColliderEntry* find(unsigned id) const;
    btDiscreteDynamicsWorld& world() { return *world_; }
    Engine& engine() { return engine_; }
    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerCount() const { return triggers_; }
    size_t bodyCount() const { return bodies_.size(); }
    int64_t steps() const { return steps_; }

    // A content error against a collider or body found when it joins the world.
    void report(Component& component, const std::string& field, const std::string& message);

    void transformMoved(Transform& transform) override;

private:
    // The still colliders on one transform, and whether it moved since they were last placed.
    struct Watched {
        std::vector<ColliderEntry*> colliders;
        bool moved = false;
    };

    void resolve(ColliderEntry& e);
    void unresolve(ColliderEntry& e);
    bool buildShape(ColliderEntry& e, const glm::vec3& scale);
    void placeStatic(ColliderEntry& e);
    void watch(ColliderEntry& e);
    void unwatch(ColliderEntry& e);
    bool placeIfMoved(ColliderEntry& e);
    void rebuildCompound(BodyEntry& b);
    void updateAttached(BodyEntry& b);
    void syncBody(BodyEntry& b, float dt);
    void applyFields(BodyEntry& b);
    void syncCharacter(ColliderEntry& e);
    void applyMass(BodyEntry& b, bool kinematic);
    BodyEntry* bodyFor(Collider& c) const;
    void requeueSubtree(Object& root);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::unordered_map<unsigned, std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<ColliderEntry*> pending_;
    std::unordered_map<Transform*, Watched> watched_;
    std::vector<Transform*> moved_;       // watched transforms that moved since the last step
    std::vector<ColliderEntry*> movers_;  // what can touch the trigger field
    TriggerField field_;
    std::vector<ColliderEntry*> characters_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    unsigned nextId_ = 1;
    int nextBodyTag_ = 1;
    size_t triggers_ = 0;
    int64_t steps_ = 0;
    bool fresh_ = false;
};

}  // namespace physics
