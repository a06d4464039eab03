#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct btDbvtNode;
class Collider;
class Object;
class Rigidbody;
class Transform;

// The physics world's records of what it simulates. Engine-side only: game code never sees Bullet.
namespace physics {

// Collision groups. Triggers pair only with the sensors that shadow moving colliders, so the
// cost of a trigger is a sleeping leaf in the broad phase, and nothing solid ever hits a trigger.
enum Group : int {
    kStaticSolid = 1 << 6,      // ground, roads, walls: not moving by themselves
    kTrigger = 1 << 7,          // trigger volumes without a body: kept in the trigger field
    kBody = 1 << 8,             // rigid bodies (the compound of their solid colliders)
    kSensor = 1 << 9,           // one per solid collider of a body: what triggers detect
    kAttachedTrigger = 1 << 10, // trigger volumes that move with a body
    kCharacter = 1 << 11,       // character controllers
};
int maskOf(int group);
constexpr int kGroundMask = kStaticSolid | kBody;  // what wheels and walking capsules stand on

struct OwnedShape {
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles behind a mesh shape
    std::unique_ptr<btCollisionShape> shape;
};

// Something the engine hangs on a body while it exists: the vehicle's raycast wheels.
class BodyAttachment {
public:
    virtual ~BodyAttachment() = default;
    virtual void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
    virtual void detach(btDiscreteDynamicsWorld& world) = 0;
    virtual bool keepsAwake() const { return false; }  // the body must never fall asleep
};

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    unsigned id = 0;
    OwnedShape shape;
    glm::vec3 shapeScale{0.0f};
    std::unique_ptr<btCollisionObject> object;  // in the world (or the trigger field) while resolved
    btDbvtNode* leaf = nullptr;                  // its place in the trigger field
    BodyEntry* body = nullptr;                   // the body it moves with
    int group = 0;
    bool resolved = false;
    bool trigger = false;     // as it joined the world
    bool failed = false;      // values make no shape: stays out of the world
    bool inCompound = false;
    btTransform local = btTransform::getIdentity();  // shape pose relative to the body's centre of mass
    bool watched = false;                            // still: placed again when its transform moves
    glm::vec3 worldPos{0.0f}, worldScale{1.0f};
    glm::quat worldRot{1, 0, 0, 0};
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    int tag = 0;  // shared by the body and its colliders' own objects: they never pair
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> colliders;  // everything moving with the body
    glm::vec3 writtenPos{0.0f};
    glm::quat writtenRot{1, 0, 0, 0};
    bool shapeDirty = true;
    // The Rigidbody's plain fields as last applied.
    float mass = 0.0f;
    glm::vec3 inertia{0.0f};
    bool gravity = true;
    float drag = 0.0f, angularDrag = 0.0f;
    bool warnedNaN = false;
};

// Pose of an object in the world, without scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

}  // namespace physics
