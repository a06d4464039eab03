#include "mission/DeliveryTriggerNew.h"

#include "mission/DeliveryTrigger.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/physics/Collider.h"

void DeliveryTriggerNew::fields(Fields& f) {
    f("_dropSpot", _dropSpot)("_gameCompleted", _gameCompleted)("_SantaSitting", _SantaSitting)(
        "_SantaStanding", _SantaStanding)("_SleighUi", _SleighUi)("_Gift", _Gift)("SleighCAM", SleighCAM)(
        "CineMAINcam", CineMAINcam)("_Kids", _Kids)("BackBlackImage", BackBlackImage)(
        "_directorVictory", _directorVictory);
}

void DeliveryTriggerNew::methods(Methods& m) { m("playtimeline", &DeliveryTriggerNew::playtimeline); }

void DeliveryTriggerNew::Start() {
    Instance = this;
    On = true;
    // A level cannot name the scene's driving panel or follow camera: take the mission's.
    if (GameManager* gm = GameManager::Instance()) {
        if (!_SleighUi) _SleighUi = gm->_SleighUi;
        if (!SleighCAM) SleighCAM = gm->SleighCAM;
    }
}

void DeliveryTriggerNew::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player" || !On) return;
    On = false;
    MissionRecord::current().delivered = true;
    SetActiveIfPresent(BackBlackImage, true);
    SetActiveIfPresent(CineMAINcam, true);
    SetActiveIfPresent(SleighCAM, false);
    StopTaggedPlayer();
    SetActiveIfPresent(_dropSpot, false);
    SetActiveIfPresent(_SleighUi, false);
    SetActiveIfPresent(_SantaSitting, false);
    SetActiveIfPresent(_SantaStanding, true);
    SetActiveIfPresent(_Kids, true);
    SetActiveIfPresent(_Gift, true);
    if (MissionController::instance) MissionController::instance->timeOn = false;
    playtimeline();
}

void DeliveryTriggerNew::playtimeline() {
    if (_directorVictory) _directorVictory->Play();
    StartCoroutine(wait());
}

Sequence DeliveryTriggerNew::wait() {
    co_await WaitForSeconds(_directorVictory ? static_cast<float>(_directorVictory->duration()) : 0.0f);
    if (MissionController::instance) MissionController::instance->timeOn = false;
    Invoke(&DeliveryTriggerNew::StopTime, 1.0f);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
    SetActiveIfPresent(_gameCompleted, true);
    if (gm) SetActiveIfPresent(gm->_SleighUi, false);
    if (PlayerSpawner::instance) PlayerSpawner::instance->AudiochangeWin();
}

void DeliveryTriggerNew::StopTime() { Time::setTimeScale(0); }
