// Keeping the world and the scene's transforms in step, before and after each physics step.
#include <algorithm>

#include "platform/object/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Poses.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Simulation.h"

namespace physics {
namespace {

// Compares the dot product of the two rotations by size, since q and -q are the same rotation: a
// dot of -1 gives |-1| - 1 = 0 and passes. The dot is the cosine of half the angle, so turns of up
// to about half a degree count as near.
bool near(const btTransform& a, const btTransform& b) {
    const btScalar eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < eps;
}

}  // namespace

// Bodies go first because syncBody can move transforms itself, through move targets; characters
// and still colliders are then placed from the result.
void Simulation::syncBeforeStep(float dt) {
    flush();
    for (auto& b : bodies_) syncBody(*b, dt);
    for (ColliderEntry* e : characters_) {
        Transform& t = *e->transform;
        e->object->setWorldTransform(shapePose(*e->collider, t));
    }
    // Still colliders whose transform (or a parent's) moved since the last step, and only those.
    std::vector<Transform*> moved;
    // Taking the list empties moved_, so a move noted during this loop waits for the next call.
    moved.swap(moved_);
    for (Transform* t : moved) {
        auto it = watched_.find(t);
        // A transform may have lost its colliders since it was listed; the pointer serves only as
        // a key here.
        if (it == watched_.end()) continue;
        it->second.moved = false;
        for (ColliderEntry* e : it->second.colliders) placeIfMoved(*e);
    }
}

bool Simulation::placeIfMoved(ColliderEntry& e) {
    Transform& t = *e.transform;
    glm::vec3 p = t.position(), s = t.lossyScale();
    glm::quat r = t.rotation();
    // The comparison is exact, against the last pose placed. NaN equals nothing, so a broken
    // transform gets past this line and is stopped by the next, before the stored pose is
    // overwritten.
    if (p == e.worldPos && r == e.worldRot && s == e.worldScale) return false;
    if (!finite(p) || !finite(r) || !finite(s)) return false;  // keeps its last good place
    e.worldPos = p;
    e.worldRot = r;
    e.worldScale = s;
    btCollisionObject& object = *e.object;
    const bool field = e.group == kTrigger;
    // Compared with the scale the shape was built for, not with worldScale, which also takes in
    // flattened scales. A scale of (2, 0, 2) has a smallest axis of 0, so the old shape stays and
    // only the pose changes.
    bool rescale = s != e.shapeScale && std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) > 1e-6f;
    // Bullet caches pairs and bounds for the old shape, so the object leaves the world while its
    // shape changes. It is added back below whether or not buildShape succeeds.
    if (rescale && !field) world_->removeCollisionObject(&object);
    if (rescale && buildShape(e, s)) object.setCollisionShape(e.shape.shape.get());
    // Must come before the branches below: they work out the bounding box from this pose and the
    // current shape.
    object.setWorldTransform(shapePose(*e.collider, p, r, s));
    if (field)
        field_.moved(e);
    else if (rescale)
        world_->addCollisionObject(&object, e.group, maskOf(e.group));
    else
        world_->updateSingleAabb(&object);
    return true;
}

void Simulation::syncBody(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    // Targets go through the transform, so the code below treats them like any other move, and
    // each is used once.
    if (rb.hasMoveTarget_) t.setPosition(rb.moveTarget_);
    if (rb.hasRotationTarget_) t.setRotation(rb.rotationTarget_);
    rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;

    // Runs before the kinematic test below, so a changed isKinematic already counts in this step.
    applyFields(b);
    glm::vec3 p = t.position();
    glm::quat r = t.rotation();
    if (!finite(p) || !finite(r)) {
        if (!b.warnedNaN) report(rb, "position", "the object's position or rotation is not a number; the body stays put");
        b.warnedNaN = true;
        // With the last good pose written back, p and r match the written pose and a dynamic body
        // does not jump.
        t.setPositionAndRotation(b.writtenPos, b.writtenRot);
        p = b.writtenPos;
        r = b.writtenRot;
    }
    if (body.isKinematicObject()) {
        // Bullet derives the velocity it pushes others with from the change of pose.
        body.setWorldTransform(bodyPose(rb));
    } else {
        // An exact comparison works because writeBack stores the pose as the transform reads it
        // back.
        if (p != b.writtenPos || r != b.writtenRot) {
            // Moved by game code (a reset to a checkpoint): the body jumps there.
            btTransform pose = bodyPose(rb);
            body.setWorldTransform(pose);
            // Bullet's second pose, used for interpolation, would otherwise still hold the old
            // place. Velocities are kept through the jump.
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.writtenPos = p;
            b.writtenRot = r;
        }
        bool push = false;
        // Velocity changes act at once, whatever the mass. Forces are spread over the step: 10 on
        // a mass of 2 for 0.02 s adds 10 / 2 * 0.02 = 0.1 to the speed.
        if (rb.pendingDv_ != glm::vec3(0.0f)) {
            body.setLinearVelocity(body.getLinearVelocity() + bt(rb.pendingDv_));
            push = true;
        }
        if (rb.pendingDw_ != glm::vec3(0.0f)) {
            body.setAngularVelocity(body.getAngularVelocity() + bt(rb.pendingDw_));
            push = true;
        }
        if (rb.pendingForce_ != glm::vec3(0.0f)) {
            body.applyCentralForce(bt(rb.pendingForce_));
            push = true;
        }
        if (rb.pendingTorque_ != glm::vec3(0.0f)) {
            body.applyTorque(bt(rb.pendingTorque_));
            push = true;
        }
        if (rb.pendingSpin_ != glm::vec3(0.0f)) {
            body.applyTorqueImpulse(bt(rb.pendingSpin_));
            push = true;
        }
        // Bullet does not move sleeping bodies, so a push without this could go unseen.
        if (push) body.activate(true);
    }
    // Cleared for kinematic bodies too, so their pushes are dropped, not saved up until they turn
    // dynamic.
    rb.pendingDv_ = rb.pendingDw_ = rb.pendingForce_ = rb.pendingTorque_ = rb.pendingSpin_ = glm::vec3(0.0f);
    // Comes last, as it places the colliders from the body pose set above.
    updateAttached(b);
}

// Game code may write the Rigidbody's fields directly; the body follows them here.
void Simulation::applyFields(BodyEntry& b) {
    // Each setting is compared with the copy in b that was last applied, so Bullet is called only
    // on a change. The kinematic switch comes first because the mass step depends on it.
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != body.isKinematicObject()) setKinematic(b, rb.isKinematic);
    if (rb.mass != b.mass || rb.inertiaTensor != b.inertia) {
        // Bullet takes a mass of 0 to mean a static body. The 1 is written back to the component,
        // so the same bad value is not reported again at the next step.
        if (!(std::isfinite(rb.mass) && rb.mass > 0.0f)) {
            report(rb, "mass", "must be more than 0; 1 is used");
            rb.mass = 1.0f;
        }
        b.mass = rb.mass;
        b.inertia = rb.inertiaTensor;
        if (!body.isKinematicObject()) applyMass(b, false);
    }
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world_->getGravity());
        } else {
            // Zero gravity alone is not enough: without the flag, Bullet gives the body the
            // world's gravity again when it is added or the world's gravity is set.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        // Bullet multiplies velocity by (1 - damping)^dt, so this form gives a decay of exp(-drag
        // * dt). A drag of 2 becomes a damping of about 0.865, and 0.02 s keeps about 96% of the
        // speed.
        auto damping = [](float d) { return btScalar(1.0f - std::exp(-std::max(0.0f, std::isfinite(d) ? d : 0.0f))); };
        body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
}

void Simulation::updateAttached(BodyEntry& b) {
    if (b.colliders.empty()) return;
    // Both poses come from transforms, so `local` changes when game code moves a collider relative
    // to its body, not when the simulation moves the body.
    btTransform bodyWorld = bodyPose(*b.rigidbody);
    btTransform inverse = bodyWorld.inverse();
    bool moved = false;
    for (ColliderEntry* e : b.colliders) {
        Transform& t = *e->transform;
        btTransform local = inverse * shapePose(*e->collider, t);
        // The tolerance absorbs rounding in the inverse, which would otherwise refresh the
        // compound at every step.
        if (!near(local, e->local)) {
            e->local = local;
            moved |= e->inCompound;
        }
        e->object->setWorldTransform(b.body->getWorldTransform() * e->local);
    }
    if (!moved) return;
    // Child indices count only colliders in the compound, in list order: with in, out, in, the
    // third collider is child 1. The compound's children must keep that order.
    int child = 0;
    for (ColliderEntry* e : b.colliders)
        if (e->inCompound) b.compound->updateChildTransform(child++, e->local, false);
    b.compound->recalculateLocalAabb();
}

void Simulation::step(float dt) {
    // With 0 substeps Bullet advances by exactly dt in one go, with no fixed inner steps.
    world_->stepSimulation(dt, 0);
    ++steps_;
}

void Simulation::writeBack() {
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        if (body.isKinematicObject() || !body.isActive()) continue;
        Rigidbody& rb = *b->rigidbody;
        Transform& t = rb.transform();
        const btTransform& pose = body.getWorldTransform();
        glm::quat r = toGlm(pose.getRotation());
        // Bullet's pose sits at the centre of mass. With a centre of (0, 1, 0), a scale of 2 and
        // no rotation, a body at y = 5 puts the transform at y = 3.
        glm::vec3 p = toGlm(pose.getOrigin()) - r * (rb.centerOfMass * t.lossyScale());
        if (!finite(p) || !finite(r)) {
            // Never let a broken body spread: put it back where it was, at rest.
            btTransform back = bt(b->writtenPos, b->writtenRot);
            body.setWorldTransform(back);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        t.setPositionAndRotation(p, r);
        b->writtenPos = t.position();
        b->writtenRot = t.rotation();
        // Its colliders' own objects follow now, so that queries between steps see them in place.
        for (ColliderEntry* e : b->colliders) {
            e->object->setWorldTransform(pose * e->local);
            // World queries search by bounding box first and would miss a collider whose box
            // stayed behind.
            world_->updateSingleAabb(e->object.get());
        }
    }
}

void Simulation::collectTouching(std::vector<TriggerTracker::Pair>& out) {
    out.clear();
    const int triggers = kTrigger | kAttachedTrigger;
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        int groups = a->getBroadphaseHandle()->m_collisionFilterGroup | b->getBroadphaseHandle()->m_collisionFilterGroup;
        // One trigger in the pair is enough. Ids are above 0; Bullet's default index is -1.
        if (!(groups & triggers) || a->getUserIndex() <= 0 || b->getUserIndex() <= 0) continue;
        // Bullet also keeps contact points for shapes that are merely close, with a positive
        // distance. One point that penetrates settles the pair.
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() < 0.0f) {
                out.push_back(TriggerTracker::pair(unsigned(a->getUserIndex()), unsigned(b->getUserIndex())));
                break;
            }
    }
    // Appends the pairs with still triggers, which have no manifolds because they are not in the
    // world.
    field_.collect(movers_, *world_, out);
}

}  // namespace physics
