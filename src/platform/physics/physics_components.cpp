/*
 * Enters the collider types, the rigid body and the character controller in the registry, each
 * under a fixed string.
 */
#include "platform/physics/physics_components.h"

#include "platform/object/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void registerPhysicsComponents(ComponentRegistry& registry) {
    // The string is separate from the class name, so a renamed class can keep the name that
    // content relies on.
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<CharacterController>("CharacterController");
}
