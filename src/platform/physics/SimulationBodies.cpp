// Rigid bodies in the world: their compound of colliders, mass and kinematic switch.
#include <algorithm>

#include "platform/object/Engine.h"
#include "platform/physics/Poses.h"
#include "platform/physics/Simulation.h"

namespace physics {

// Makes the Bullet body with an empty compound; its colliders are only queued here and join it at
// the next flush.
void Simulation::addBody(Rigidbody& rb) {
    if (rb.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rb;
    b->tag = nextBodyTag_++;
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    // A mass of 0 is how Bullet marks a body that forces cannot move. With no motion state, poses
    // pass between body and transform by our own code.
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0.0f : validMass(rb), nullptr, b->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_startWorldTransform = bodyPose(rb);
    info.m_friction = 0.6f;
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b->body;
    body.setUserIndex2(b->tag);
    if (rb.isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    // Mass, gravity and drag are applied from the fields before the first step.
    b->mass = std::nanf("");
    b->drag = b->angularDrag = -1.0f;
    b->gravity = true;
    if (!rb.isKinematic) {
        body.setLinearVelocity(bt(rb.velocity_));
        body.setAngularVelocity(bt(rb.angularVelocity_));
    }
    b->writtenPos = rb.transform().position();
    b->writtenRot = rb.transform().rotation();
    world_->addRigidBody(&body, kBody, maskOf(kBody));
    // bodyFor looks for entry_, so it must be set before the queued colliders are resolved.
    rb.entry_ = b.get();
    BodyEntry& ref = *b;
    bodies_.push_back(std::move(b));
    // Colliders already in the world below this body now move with it.
    requeueSubtree(rb.gameObject());
    for (auto* a : rb.attachments_) a->attach(*world_, body);
    ref.shapeDirty = true;
    fresh_ = true;
}

void Simulation::requeueSubtree(Object& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>())
        if (ColliderEntry* e = find(c->physicsId()); e && e->resolved) {
            // Takes the collider out of its present place, static or in a body further up, so that
            // it can find its body anew.
            unresolve(*e);
            pending_.push_back(e);
        }
}

void Simulation::removeBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    for (auto* a : rb.attachments_) a->detach(*world_);
    // Its colliders stay; at the next flush they become static or join a body further up.
    std::vector<ColliderEntry*> moving = b->colliders;
    // moving is a copy because unresolve erases each entry from b->colliders. The body must still
    // exist here, as unresolve may rebuild its compound.
    for (ColliderEntry* e : moving) {
        unresolve(*e);
        pending_.push_back(e);
    }
    world_->removeRigidBody(b->body.get());
    // addBody starts from these values, so the body is at rest when it comes back unless a
    // velocity is set meanwhile.
    if (!rb.isKinematic) {
        rb.velocity_ = glm::vec3(0.0f);
        rb.angularVelocity_ = glm::vec3(0.0f);
    }
    rb.entry_ = nullptr;
    std::erase_if(bodies_, [b](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
}

void Simulation::attach(BodyEntry& b, BodyAttachment& a) {
    a.attach(*world_, *b.body);
}

void Simulation::setKinematic(BodyEntry& b, bool kinematic) {
    btRigidBody& body = *b.body;
    // Leaving and rejoining also drops the old broad-phase pairs, which GroupFilter judged by the
    // former flag.
    world_->removeRigidBody(&body);
    int flags = body.getCollisionFlags();
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const auto& held = b.rigidbody->attachments();
        bool awake = std::any_of(held.begin(), held.end(), [](BodyAttachment* a) { return a->keepsAwake(); });
        // Forced, because setActivationState will not leave DISABLE_DEACTIVATION. One attachment
        // that asks for it is enough to hold the body awake.
        body.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    // Before it rejoins: the world files a body as moving or not by its mass.
    applyMass(b, kinematic);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    world_->addRigidBody(&body, kBody, maskOf(kBody));
}

void Simulation::applyMass(BodyEntry& b, bool kinematic) {
    btRigidBody& body = *b.body;
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float mass = validMass(*b.rigidbody);
        // Three sources in order: a tensor positive on all axes, then the compound's own, and this
        // guess while the compound is empty. A mass of 10 gives 1 about each axis.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        const glm::vec3 given = b.rigidbody->inertiaTensor;
        if (glm::all(glm::greaterThan(given, glm::vec3(0.0f))))
            inertia = btVector3(given.x, given.y, given.z);
        else if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    // Bullet caches the world-space tensor, made from the rotation and the local inertia, and it
    // is stale until this call.
    body.updateInertiaTensor();
}

void Simulation::rebuildCompound(BodyEntry& b) {
    // Emptying the compound frees no shape; the collider entries own those.
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    for (ColliderEntry* e : b.colliders) {
        e->inCompound = false;
        // Attached triggers stay out, so they add neither weight nor solid contacts.
        if (e->group != kSensor) continue;
        compound.addChildShape(e->local, e->shape.shape.get());
        e->inCompound = true;
    }
    btRigidBody& body = *b.body;
    // Inertia and bounding box both follow from the child shapes, so both are refreshed after the
    // list changes. A kinematic body keeps its zero mass.
    if (!body.isKinematicObject()) applyMass(b, false);
    if (body.getBroadphaseHandle()) world_->updateSingleAabb(&body);
    b.shapeDirty = false;
}

}  // namespace physics
