#include "mission/GiftCollectorForSleigh.h"

#include "mission/GiftPickup.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

void GiftCollectorForSleigh::OnTriggerEnter(Collider& other) {
    Object& gift = other.gameObject();
    if (gift.tag != "Gift") return;
    // The gift's own trigger may have counted it already in this step.
    if (!GiftPickup::Claim(gift)) return;
    gift.SetActive(false);
    GiftPickup::Collect(gift);
}
