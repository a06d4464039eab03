/*
 * Handles what the sleigh drives into, telling gifts from checkpoints by the tag of the touched
 * object. Gifts are handed to GiftPickup, while a checkpoint stores its position and rotation in
 * the GameManager and advances the arrow chain. Start gives this sleigh's seated Santa to the drop
 * spots, so their instances must be set before it runs.
 */
#include "mission/SleighSettings.h"

#include "mission/DeliveryTrigger.h"
#include "mission/DeliveryTriggerNew.h"
#include "mission/GameManager.h"
#include "mission/GiftPickup.h"
#include "mission/arrowsProcessor.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/physics/Collider.h"

void SleighSettings::fields(Fields& f) { f("SantaSitting", SantaSitting); }

// The drop spot hides the seated Santa of the sleigh actually in use (either kind of drop spot).
void SleighSettings::Start() {
    if (DeliveryTrigger::Instance) DeliveryTrigger::Instance->_SantaSitting = SantaSitting;
    if (DeliveryTriggerNew::Instance) DeliveryTriggerNew::Instance->_SantaSitting = SantaSitting;
}

void SleighSettings::OnTriggerEnter(Collider& other) {
    Object& touched = other.gameObject();
    // Claim has to succeed before the gift is hidden and collected; a refused claim leaves the
    // gift untouched.
    if (touched.tag == "Gift" && GiftPickup::Claim(touched)) {
        touched.SetActive(false);
        GiftPickup::Collect(touched);
    }
    // A checkpoint already marked destroyed can still be reported, and passing it again would
    // reveal one arrow too many.
    if (touched.tag == "CheckPoint" && !touched.destroyed()) passCheckPoint(touched);
}

void SleighSettings::passCheckPoint(Object& checkPoint) {
    checkPoint.SetActive(false);
    if (GameManager* gm = GameManager::Instance()) {
        // The pose is read before Destroy is called on the checkpoint that holds it.
        gm->checkPointPosition = checkPoint.transform.position();
        gm->checkPointRotation = checkPoint.transform.rotation();
    }
    Destroy(checkPoint);  // each checkpoint counts once
    if (arrowsProcessor::instance) arrowsProcessor::instance->NextArrow();
}
