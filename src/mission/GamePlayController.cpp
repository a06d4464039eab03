/*
 * Switches the scene from walking to riding when a collider tagged StantaStanding enters: the
 * seated figure, main camera and sleigh panel go on, while the standing figure, the arrows and the
 * Santa panel go off.
 */
#include "mission/GamePlayController.h"

#include "mission/SceneObjects.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider.h"

void GamePlayController::fields(Fields& f) {
    f("_SantaSitting", _SantaSitting)("_SantaStanding", _SantaStanding)("_MainCam", _MainCam)(
        "_SleighArrows", _SleighArrows)("_SleighUi", _SleighUi)("_SantaUi", _SantaUi);
}

void GamePlayController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "StantaStanding") return;
    SetActiveIfPresent(_SleighArrows, false);
    SetActiveIfPresent(_MainCam, true);
    SetActiveIfPresent(_SantaSitting, true);
    SetActiveIfPresent(_SantaStanding, false);
    SetActiveIfPresent(_SleighUi, true);
    SetActiveIfPresent(_SantaUi, false);
}
