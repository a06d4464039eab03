/*
 * Runs a win with the level's own cinematic objects. Start borrows the driving panel and follow
 * camera from GameManager, the trigger halts the sleigh and shows the cinematic, and wait() brings
 * up the dialog after the timeline's length. StopTime then freezes the game. The dialog is this
 * object's own `_gameCompleted`, not GameManager's.
 */
#include "mission/DeliveryTriggerNew.h"

#include "mission/GameManager.h"
#include "mission/SceneObjects.h"
#include "mission/VehicleAdditions.h"
#include "mission/VictorySteps.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"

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
        // Only empty references are filled, so a panel or camera set in the level wins.
        if (!_SleighUi) _SleighUi = gm->_SleighUi;
        if (!SleighCAM) SleighCAM = gm->SleighCAM;
    }
}

void DeliveryTriggerNew::OnTriggerEnter(Collider& other) {
    if (!VictorySteps::Arrived(other, On)) return;
    SetActiveIfPresent(BackBlackImage, true);
    // The cinematic camera goes on before the follow camera goes off, so where both are set there
    // is no moment with neither.
    SetActiveIfPresent(CineMAINcam, true);
    SetActiveIfPresent(SleighCAM, false);
    VictorySteps::HaltSleigh(_dropSpot, _SleighUi);
    // Zeroing the body's velocity alone leaves the engine pulling and the player steering: the
    // sleigh drove on through the cinematic. Halt the vehicle as the other drop spot does.
    if (VehicleAdditions::instance) VehicleAdditions::SantaStop(*VehicleAdditions::instance);
    VictorySteps::SantaGetsOff(_SantaSitting, _SantaStanding);
    SetActiveIfPresent(_Kids, true);
    SetActiveIfPresent(_Gift, true);
    VictorySteps::StopCountdown();
    playtimeline();
}

void DeliveryTriggerNew::playtimeline() {
    if (_directorVictory) _directorVictory->Play();
    StartCoroutine(wait());
}

Sequence DeliveryTriggerNew::wait() {
    co_await WaitForSeconds(VictorySteps::Length(_directorVictory));
    VictorySteps::StopCountdown();
    // This only schedules the call; the dialog, the panel and the music below are dealt with
    // first.
    Invoke(&DeliveryTriggerNew::StopTime, 1.0f);
    VictorySteps::ShowLevelComplete(_gameCompleted);
    // Hides the mission's panel, even where the level gave `_SleighUi` a panel of its own.
    if (GameManager* gm = GameManager::Instance()) SetActiveIfPresent(gm->_SleighUi, false);
    VictorySteps::PlayWinMusic();
}

// The time scale stays at 0 until other code sets it back, so whatever leaves this screen has to
// restore it.
void DeliveryTriggerNew::StopTime() { Time::setTimeScale(0); }
