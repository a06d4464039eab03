#include "mission/DeliveryTrigger.h"

#include "core/PrefKeys.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "mission/VehicleAdditions.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void StopTaggedPlayer() {
    Object* player = FindWithTag("Player");
    if (!player) return;
    // The tagged object may be one of the sleigh's collider children: stop the body it belongs to.
    if (auto* body = player->GetComponentInParent<Rigidbody>()) body->setVelocity(glm::vec3(0));
}

void DeliveryTrigger::fields(Fields& f) {
    f("_dropSpot", _dropSpot)("_SantaSitting", _SantaSitting)("_SantaStanding", _SantaStanding)(
        "BackBlackImage", BackBlackImage)("_directorVictory", _directorVictory);
}

void DeliveryTrigger::methods(Methods& m) { m("playtimeline", &DeliveryTrigger::playtimeline); }

void DeliveryTrigger::hideTimeline() {
    if (_directorVictory) _directorVictory->gameObject().SetActive(false);
}

void DeliveryTrigger::Awake() { hideTimeline(); }

void DeliveryTrigger::Start() {
    Instance = this;
    On = true;
    hideTimeline();
}

void DeliveryTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player" || !On) return;
    On = false;
    MissionRecord::current().delivered = true;
    if (_directorVictory) _directorVictory->gameObject().SetActive(true);
    if (Prefs::Get(PrefKeys::Tutorial) == 0) Prefs::Set(PrefKeys::Tutorial, 1);
    SetActiveIfPresent(BackBlackImage, true);
    GameManager* gm = GameManager::Instance();
    if (gm) SetActiveIfPresent(gm->SleighCAM, false);
    StopTaggedPlayer();
    SetActiveIfPresent(_dropSpot, false);
    if (gm) SetActiveIfPresent(gm->_SleighUi, false);
    if (VehicleAdditions::instance) VehicleAdditions::SantaStop(*VehicleAdditions::instance);
    SetActiveIfPresent(_SantaSitting, false);
    SetActiveIfPresent(_SantaStanding, true);
    if (MissionController::instance) MissionController::instance->timeOn = false;
    playtimeline();
}

void DeliveryTrigger::playtimeline() {
    if (_directorVictory) _directorVictory->Play();
    StartCoroutine(wait());
}

Sequence DeliveryTrigger::wait() {
    co_await WaitForSeconds(_directorVictory ? static_cast<float>(_directorVictory->duration()) : 0.0f);
    if (BackBlackImage) Destroy(*BackBlackImage);
    if (MissionController::instance) MissionController::instance->timeOn = false;
    StartCoroutine(Stoptime());
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
    if (gm) SetActiveIfPresent(gm->_gameCompleted, true);
    hideTimeline();
    if (gm) {
        SetActiveIfPresent(gm->CameraEndingPoint, true);
        SetActiveIfPresent(gm->_SleighUi, false);
        SetActiveIfPresent(gm->EnvironmentStuff, false);
    }
    if (PlayerSpawner::instance) PlayerSpawner::instance->AudiochangeWin();
}

Sequence DeliveryTrigger::Stoptime() {
    co_await WaitRealtime(2);
    Time::setTimeScale(0);
}
