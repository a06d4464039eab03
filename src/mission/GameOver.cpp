/*
 * Turns contacts between the sleigh and an obstacle into crashes. A collider tagged Player that
 * enters while no other is inside counts as one crash. crash() then either has GameManager put the
 * sleigh back or, on the third, marks the record failed, destroys the sleigh, shows the dialog and
 * has time stopped two seconds later.
 */
#include "mission/GameOver.h"

#include <algorithm>

#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/physics/Collider.h"

void GameOver::fields(Fields& f) { f("_Gameoverdia", _Gameoverdia); }

void GameOver::Start() { CrashInt = 0; }

void GameOver::OnDisable() { inside_.clear(); }

bool GameOver::sleighAlreadyInside() {
    // Colliders that are gone or switched off are dropped first: a stale entry would make the next
    // crash look like a contact still going on.
    std::erase_if(inside_, [](const Ref<Collider>& c) { return !c || !c->gameObject().activeInHierarchy(); });
    return !inside_.empty();
}

void GameOver::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (MissionRecord::current().delivered) return;  // the sleigh at the drop spot crashes no more
    bool already = sleighAlreadyInside();
    inside_.push_back(&other);
    if (!already) crash();
}

void GameOver::OnTriggerExit(Collider& other) {
    std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
}

void GameOver::crash() {
    ++CrashInt;
    // Two counts: CrashInt decides below, while the record adds up every obstacle. Two crashes
    // here and two elsewhere make 4 in the record and no failure.
    ++MissionRecord::current().crashes;
    GameManager* gm = GameManager::Instance();
    if (CrashInt != 3) {
        if (gm) gm->OnClickButton_SleighPositionChange();
        return;
    }
    CrashInt = 0;
    MissionRecord::current().failed = true;
    if (PlayerSpawner::instance) PlayerSpawner::instance->AudiochangeLost();
    if (MissionController::instance) MissionController::instance->timeOn = false;
    Invoke(&GameOver::StopTime, 2.0f);
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
    // A level template cannot point at the scene's dialog; it then uses the mission's own.
    SetActiveIfPresent(_Gameoverdia ? _Gameoverdia : gm ? gm->GameoverDia : Ref<Object>(), true);
    if (gm) SetActiveIfPresent(gm->_SleighUi, false);
    if (gm) gm->HideOtherStuff();
}

void GameOver::StopTime() { Time::setTimeScale(0); }
