/*
 * Serves the in-game buttons for pausing, leaving the mission, rating and rewarded ads. The pause
 * buttons share pause and resume, which keep time scale, sound, dialog and the hidden world in
 * step; the Unpause methods then start the countdown again. _Restart, Next and _mainmenu first
 * undo the global pause through leaveMission and then load a scene by number. Other components
 * reach these actions through the static instance set in Awake.
 */
#include "mission/utilityButtons.h"

#include "core/PrefKeys.h"
#include "core/RewardedAds.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/services/SceneLoader.h"

namespace {
// Takes the plain pointer that the button handlers receive, where SetActiveIfPresent needs a Ref;
// null is ignored.
void showDialog(Object* dialog, bool show) {
    if (dialog) dialog->SetActive(show);
}
}  // namespace

void utilityButtons::fields(Fields& f) { f("QuitDia", QuitDia)("RateButton", RateButton); }

void utilityButtons::methods(Methods& m) {
    m("PauseBtn", &utilityButtons::PauseBtn)("PauseBtnForTutorial", &utilityButtons::PauseBtnForTutorial)(
        "PauseBtnForDialogue", &utilityButtons::PauseBtnForDialogue)(
        "PauseBtnForSettings", &utilityButtons::PauseBtnForSettings)("SettingBtn", &utilityButtons::SettingBtn)(
        "Unpause", &utilityButtons::Unpause)("UnpauseForTutorial", &utilityButtons::UnpauseForTutorial)(
        "UnpauseForDialogue", &utilityButtons::UnpauseForDialogue)("quitBtn", &utilityButtons::quitBtn)(
        "UnQuitBtn", &utilityButtons::UnQuitBtn)("_Restart", &utilityButtons::_Restart)("Next", &utilityButtons::Next)(
        "_mainmenu", &utilityButtons::_mainmenu)("Exit", &utilityButtons::Exit)(
        "OnClickRatesUs", &utilityButtons::OnClickRatesUs)("Review", &utilityButtons::Review)(
        "CanReviewButton", &utilityButtons::CanReviewButton)("Rewardedad", &utilityButtons::Rewardedad)(
        "RewardedForGifts", &utilityButtons::RewardedForGifts);
}

void utilityButtons::Awake() {
    instance = this;
    // The game's steps after the rate dialog's own: the rate button goes once the player answered.
    RatePopup& popup = RatePopup::Instance();
    // Captures nothing and looks up the instance when it runs, because the popup is shared and may
    // hold this callback longer than this component lives.
    auto answered = [] {
        RatePopup::Instance().setSendControl(false, false);
        if (utilityButtons::instance) utilityButtons::instance->hideRateButton();
    };
    // A low rating and a sent one both count as an answer, so they share the same handler.
    popup.onLowRating = answered;
    popup.onSent = answered;
}

void utilityButtons::Start() {
    // The time scale is global, so a value of 0 from an earlier pause would otherwise freeze the
    // new scene.
    Time::setTimeScale(1);
    CanReviewButton();
}

// Pausing hides the world, which switches the level (and with it the running countdown) off.
void utilityButtons::pause(Object* dialog, bool withAudio) {
    // Settings dialogs pass false here and keep the sound running while time stands still.
    if (withAudio) AudioListener::setPause(true);
    Time::setTimeScale(0);
    showDialog(dialog, true);
    if (GameManager* gm = GameManager::Instance()) gm->HideOtherStuff();
}

// Reverses pause for all the dialogs. The sound is switched on without asking whether it was
// paused, so no caller has to remember which kind of pause it was.
void utilityButtons::resume(Object* dialog) {
    AudioListener::setPause(false);
    Time::setTimeScale(1);
    showDialog(dialog, false);
    if (GameManager* gm = GameManager::Instance()) gm->ShowOtherStuff();
}

// Needed after each resume because hiding the world ended the running countdown. It has to follow
// ShowOtherStuff, since the level must be active again to carry it.
void utilityButtons::restartCountdown() {
    if (MissionController::instance) MissionController::instance->CountDownFunction();
}

void utilityButtons::PauseBtn(Object* pauseDialogue) { pause(pauseDialogue, true); }

void utilityButtons::PauseBtnForTutorial(Object* pauseDialogue) {
    pause(pauseDialogue, true);
    // The tutorial's panel is switched separately, after the common pause; UnpauseForTutorial
    // brings it back.
    if (GameManager* gm = GameManager::Instance()) SetActiveIfPresent(gm->_TutorialUi, false);
}

void utilityButtons::PauseBtnForDialogue(Object* DialogueBox) { pause(DialogueBox, true); }
void utilityButtons::PauseBtnForSettings(Object* pauseDialogue) { pause(pauseDialogue, false); }
void utilityButtons::SettingBtn(Object* SettingDia) { pause(SettingDia, false); }

void utilityButtons::Unpause(Object* pauseDialogue) {
    resume(pauseDialogue);
    restartCountdown();
}

void utilityButtons::UnpauseForTutorial(Object* pauseDialogue) {
    resume(pauseDialogue);
    if (GameManager* gm = GameManager::Instance()) SetActiveIfPresent(gm->_TutorialUi, true);
    restartCountdown();
}

void utilityButtons::UnpauseForDialogue(Object* DialogueBox) {
    resume(DialogueBox);
    restartCountdown();
}

// Unlike pause, this removes the sleigh, and it leaves the sound and the rest of the world as they
// are.
void utilityButtons::quitBtn(Object* quitDia) {
    destroySleigh();
    showDialog(quitDia, true);
    Time::setTimeScale(0);
}

void utilityButtons::UnQuitBtn(Object* quitDia) {
    Time::setTimeScale(1);
    AudioListener::setPause(false);
    showDialog(quitDia, false);
}

// Shared by the quit dialog and the ways out of the mission. The check on gm->Sleigh matters
// because quitBtn may already have removed it before _mainmenu runs.
void utilityButtons::destroySleigh() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
}

void utilityButtons::stopMissionMusic() {
    if (PlayerSpawner::instance && PlayerSpawner::instance->_AS) PlayerSpawner::instance->_AS->Stop();
}

// Time and sound are global and outlast the scene: undo any pause before leaving.
void utilityButtons::leaveMission() {
    Time::setTimeScale(1);
    AudioListener::setPause(false);
}

// Loads scene 2 without touching the LS preference, which is what sets it apart from Next.
void utilityButtons::_Restart() {
    leaveMission();
    destroySleigh();
    SceneLoader::LoadScene(2);
    stopMissionMusic();
}

void utilityButtons::Next() {
    leaveMission();
    // Raised before the load, so the scene that comes up finds the new value: 4 becomes 5, and
    // scene 2 starts with 5.
    Prefs::Set(PrefKeys::LS, Prefs::Get(PrefKeys::LS) + 1);
    destroySleigh();
    SceneLoader::LoadScene(2);
}

// Also called by the tutorial's components, so it depends on no dialog or pause being open; each
// part it touches is checked for null.
void utilityButtons::_mainmenu() {
    leaveMission();
    SceneLoader::LoadScene(1);
    stopMissionMusic();
    destroySleigh();
}

void utilityButtons::Exit() { _mainmenu(); }

void utilityButtons::OnClickRatesUs() { RatePopup::Instance().Show(); }
void utilityButtons::Review() { RatePopup::Instance().Show(); }

// Sets the button both ways: shown while the popup may still be offered, hidden otherwise. Start
// calls it so that the button is right from the beginning.
void utilityButtons::CanReviewButton() { SetActiveIfPresent(RateButton, RatePopup::Instance().CanShow()); }

// Hides the button without asking CanShow; the popup's answer handler calls it as soon as the
// player has responded.
void utilityButtons::hideRateButton() { SetActiveIfPresent(RateButton, false); }

void utilityButtons::Rewardedad() {
    // Without a live ads object the button does nothing; the reward itself is handled there, not
    // here.
    if (RewardedAds::live) RewardedAds::live->RewardedforTime();
}

void utilityButtons::RewardedForGifts() {
    if (RewardedAds::live) RewardedAds::live->Rewardedforgifts();
}
