/*
 * Destroys its own object when a collider tagged "Player" enters its trigger.
 */
#include "mission/Pickup.h"

#include "platform/object/Engine.h"
#include "platform/physics/Collider.h"

void Pickup::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") Destroy(gameObject());
}
