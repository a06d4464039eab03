/*
 * Runs the level's countdown as a coroutine, one step a second, with the label and MissionRecord
 * updated at each step. At zero it hides the world, stops time and brings up the time-finished
 * dialog. From there CountDownFunction can start a new countdown, or levelFailed can give the
 * mission up. Clearing timeOn from outside, as a third crash does, ends the loop at its next test.
 */
#include "mission/MissionController.h"

#include "mission/GameManager.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "mission/TimerLabel.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ui/Text.h"

void MissionController::fields(Fields& f) {
    f("TimerText", TimerText)("countdownTime", countdownTime)("timeOn", timeOn)("SpawnPoint", SpawnPoint);
}

void MissionController::methods(Methods& m) {
    m("CountDownFunction", &MissionController::CountDownFunction)("levelFailed", &MissionController::levelFailed);
}

void MissionController::Start() {
    instance = this;
    timeOn = true;
    adOn = true;
    if (GameManager* gm = GameManager::Instance()) TimerText = gm->TimerText;
    MissionRecord::current().timeLeft = countdownTime;
    StartCoroutine(CountDown());
}

// One countdown at a time: a resume while one still runs replaces it instead of doubling the pace.
void MissionController::CountDownFunction() {
    StopAllCoroutines();
    // timeOn must be true again before this call. Running out leaves it false, and the new
    // coroutine would then end without counting and the time-up mark would stay.
    if (timeOn) MissionRecord::current().timeUp = false;
    StartCoroutine(CountDown());
}

void MissionController::show() {
    if (TimerText) TimerText->text = TimerLabel(countdownTime);
    MissionRecord::current().timeLeft = countdownTime;
}

Sequence MissionController::CountDown() {
    while (timeOn) {
        // The step comes before the wait, so a start at 60 first shows 59, and every resume takes
        // off a second before it waits.
        countdownTime -= 1;
        show();
        PlayerSpawner* spawner = PlayerSpawner::instance.get();
        // Met exactly when the time is a whole number; a start at 60.5 would pass from 10.5 to 9.5
        // without this cue.
        if (countdownTime == 10 && spawner) spawner->AudiochangeTimeUp();
        if (countdownTime < 1) {
            countdownTime = 0;
            MissionRecord::current().timeLeft = 0;
            MissionRecord::current().timeUp = true;
            GameManager* gm = GameManager::Instance();
            if (gm) gm->HideOtherStuff();  // switches this level off: the sequence ends at its wait
            timeOn = false;
            Time::setTimeScale(0);
            if (gm) SetActiveIfPresent(gm->TimeFinishedDialogueBox, true);
            if (spawner && spawner->_AsTimeUp) spawner->_AsTimeUp->Stop();
        }
        co_await WaitForSeconds(1);
    }
}

void MissionController::levelFailed() {
    // The first call clears adOn, so a repeated one cannot fail the mission twice; Start sets it
    // again.
    if (!adOn) return;
    // Lifts the stop made when the countdown ran out; StopTime, invoked below with a delay of 2,
    // puts it back.
    Time::setTimeScale(1);
    adOn = false;
    MissionRecord::current().failed = true;
    MissionRecord::current().failReason = "Time is up";
    if (PlayerSpawner::instance) PlayerSpawner::instance->AudiochangeLost();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
    if (gm) SetActiveIfPresent(gm->GameoverDia, true);
    Invoke(&MissionController::StopTime, 2.0f);
}

void MissionController::StopTime() { Time::setTimeScale(0); }
