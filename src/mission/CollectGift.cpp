/*
 * Collects the gift when a body with one of three tags enters, but only if that contact's claim
 * succeeds.
 */
#include "mission/CollectGift.h"

#include "mission/GiftPickup.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

void CollectGift::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag != "Player" && tag != "StantaStanding" && tag != "Sleigh") return;
    if (!GiftPickup::Claim(gameObject())) return;  // clears On first
    GiftPickup::Collect(gameObject());
}
