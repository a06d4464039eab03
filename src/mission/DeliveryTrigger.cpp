/*
 * Runs the win in stages. Entering the trigger halts the sleigh, switches cameras and starts the
 * timeline; wait() then sleeps for the timeline's length and brings up the end screen. Last,
 * Stoptime sets the time scale to 0. The scene's shared objects come from GameManager, and those
 * steps are skipped or given an empty reference when there is none.
 */
#include "mission/DeliveryTrigger.h"

#include "core/PrefKeys.h"
#include "mission/GameManager.h"
#include "mission/SceneObjects.h"
#include "mission/VehicleAdditions.h"
#include "mission/VictorySteps.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"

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
    if (!VictorySteps::Arrived(other, On)) return;
    // Awake and Start hid the director's object, so it is shown again before playtimeline() plays
    // it below.
    if (_directorVictory) _directorVictory->gameObject().SetActive(true);
    // A first delivery marks the tutorial as done: GameManager loads the tutorial level while this
    // is 0 and numbered levels afterwards.
    if (Prefs::Get(PrefKeys::Tutorial) == 0) Prefs::Set(PrefKeys::Tutorial, 1);
    SetActiveIfPresent(BackBlackImage, true);
    GameManager* gm = GameManager::Instance();
    if (gm) SetActiveIfPresent(gm->SleighCAM, false);
    VictorySteps::HaltSleigh(_dropSpot, gm ? gm->_SleighUi : Ref<Object>());
    if (VehicleAdditions::instance) VehicleAdditions::SantaStop(*VehicleAdditions::instance);
    VictorySteps::SantaGetsOff(_SantaSitting, _SantaStanding);
    VictorySteps::StopCountdown();
    playtimeline();
}

void DeliveryTrigger::playtimeline() {
    if (_directorVictory) _directorVictory->Play();
    StartCoroutine(wait());
}

Sequence DeliveryTrigger::wait() {
    co_await WaitForSeconds(VictorySteps::Length(_directorVictory));
    if (BackBlackImage) Destroy(*BackBlackImage);
    // playtimeline() can also be called by name, without OnTriggerEnter having stopped the
    // countdown.
    VictorySteps::StopCountdown();
    // Runs beside this sequence, so its two seconds are already counting while the dialog and
    // music below come up.
    StartCoroutine(Stoptime());
    GameManager* gm = GameManager::Instance();
    VictorySteps::ShowLevelComplete(gm ? gm->_gameCompleted : Ref<Object>());
    hideTimeline();
    if (gm) {
        SetActiveIfPresent(gm->CameraEndingPoint, true);
        SetActiveIfPresent(gm->_SleighUi, false);
        SetActiveIfPresent(gm->EnvironmentStuff, false);
    }
    VictorySteps::PlayWinMusic();
}

Sequence DeliveryTrigger::Stoptime() {
    co_await WaitRealtime(2);
    Time::setTimeScale(0);
}
