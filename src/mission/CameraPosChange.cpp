/*
 * Swaps cameras by switching objects on and off: entering the zone turns its two camera objects on
 * and the follow camera off, and leaving reverses that. Start fills in the follow camera and aims
 * the zone's camera before the triggers need them.
 */
#include "mission/CameraPosChange.h"

#include "mission/GameManager.h"
#include "mission/SceneObjects.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/render/VirtualCamera.h"

void CameraPosChange::fields(Fields& f) {
    f("_VMainCamera", _VMainCamera)("SleighCam", SleighCam)("_VirtualCamera", _VirtualCamera);
}

void CameraPosChange::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A level cannot name the scene's follow camera: it is the mission's sleigh camera.
    if (!SleighCam) SleighCam = gm->SleighCAM;
    if (!_VirtualCamera) return;
    // The target is taken once, here; a sleigh created later would not be looked at.
    if (auto* cam = _VirtualCamera->GetComponent<VirtualCamera>()) cam->LookAt = gm->Sleigh;
}

void CameraPosChange::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    SetActiveIfPresent(_VirtualCamera, true);
    SetActiveIfPresent(_VMainCamera, true);
    SetActiveIfPresent(SleighCam, false);
}

void CameraPosChange::OnTriggerExit(Collider& other) {
    // The same tag test as on entry, so another body leaving does not end the view.
    if (other.gameObject().tag != "Player") return;
    SetActiveIfPresent(_VirtualCamera, false);
    SetActiveIfPresent(_VMainCamera, false);
    SetActiveIfPresent(SleighCam, true);
}
