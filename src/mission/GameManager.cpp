/*
 * Sets up a mission and keeps the scene references that other mission code reaches through
 * Instance(). Awake loads the level, then creates the sleigh, and stops with an error screen if
 * either is missing. Two coroutines follow: after 1 s the vehicle is switched on and tuned, and
 * after 2 s its place is recorded as the first checkpoint. The crash reset uses that checkpoint,
 * and the remaining methods switch scenery, night lighting and the reward outcomes when called.
 */
#include "mission/GameManager.h"

#include <algorithm>
#include <climits>

#include "core/PrefKeys.h"
#include "core/RewardedAds.h"
#include "mission/MissionController.h"
#include "mission/MissionErrorScreen.h"
#include "mission/MissionRecord.h"
#include "mission/SceneObjects.h"
#include "mission/SleighTemplates.h"
#include "platform/base/HtmlColor.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

GameManager* GameManager::Instance() {
    // Searches only while the cached reference is empty. Without an engine the result is null, so
    // callers have to test it.
    if (!_Instance && Engine::exists()) _Instance = Engine::current().FindObjectOfType<GameManager>();
    return _Instance.get();
}

void GameManager::fields(Fields& f) {
    f("newCol", newCol)("TimerText", TimerText)("checkPointPosition", checkPointPosition)(
        "checkPointRotation", checkPointRotation)("Sleigh", Sleigh)("SleighCAM", SleighCAM)("_SleighUi", _SleighUi)(
        "_TutorialUi", _TutorialUi)("_gameCompleted", _gameCompleted)("GameoverDia", GameoverDia)(
        "CameraEndingPoint", CameraEndingPoint)("EnvironmentStuff", EnvironmentStuff)("Levels", Levels)(
        "TimeFinishedDialogueBox", TimeFinishedDialogueBox)("giftparticle", giftparticle)(
        "SleighController", SleighController)("LevelInt", LevelInt)("Day_Skybox", Day_Skybox)(
        "Night_Skybox", Night_Skybox);
}

// These strings are separate from the C++ names: a renamed method has to keep its string for
// callers that use it by name.
void GameManager::methods(Methods& m) {
    m("SleighActivating", &GameManager::SleighActivating)("HideOtherStuff", &GameManager::HideOtherStuff)(
        "ShowOtherStuff", &GameManager::ShowOtherStuff)(
        "OnClickButton_SleighPositionChange", &GameManager::OnClickButton_SleighPositionChange)(
        "NightMission", &GameManager::NightMission)("RewardedNoTime", &GameManager::RewardedNoTime)(
        "RewardedForTime", &GameManager::RewardedForTime);
}

void GameManager::Awake() {
    LoadLevel();
    // The mission cannot run without its level or its sleigh: say so and go back to the menu.
    if (!Levels) {
        MissionErrorScreen::Report("the level \"" + levelPath_ + "\" could not be loaded");
        return;
    }
    SleighActivating();
    if (!Sleigh) {
        MissionErrorScreen::Report("the sleigh \"" + sleighPath_ + "\" could not be loaded");
        return;
    }
    StartCoroutine(StarterPosition());
}

// The tutorial preference picks both panel and level: at 0 it loads "Levels/Tutorial", otherwise
// an LS of 4 loads "Levels/5".
void GameManager::LoadLevel() {
    GameManager* self = Instance();
    std::string level;
    if (Prefs::Get(PrefKeys::Tutorial) != 0) {
        if (self) SetActiveIfPresent(self->_SleighUi, true);
        // A damaged "LS" at the top of the range names a level that does not exist, not an overflow.
        LevelInt = static_cast<int>(std::min<long long>(Prefs::Get(PrefKeys::LS) + 1LL, INT_MAX));
        level = std::to_string(LevelInt);
    } else {
        if (self) SetActiveIfPresent(self->_TutorialUi, true);
        level = "Tutorial";
    }
    levelPath_ = "Levels/" + level;
    MissionRecord::begin(level);
    Levels = Instantiate(levelPath_);

    // Any value other than "Day" or "Night" leaves the current skybox in place.
    std::string sky = Prefs::Get(PrefKeys::Skybox);
    if (sky == "Day")
        RenderSettings::get().skybox = Day_Skybox;
    else if (sky == "Night")
        RenderSettings::get().skybox = Night_Skybox;
}

void GameManager::SleighActivating() {
    SleighChoice choice = SleighTemplateFor(Prefs::Get(PrefKeys::Sleigh));
    sleighPath_ = choice.templatePath;
    Sleigh = Instantiate(choice.templatePath);
    // Awake checks `Sleigh` after this call and reports the failure, using the path stored above.
    if (!Sleigh) return;
    Sleigh->name = choice.objectName;
    StartCoroutine(ActivateSleigh());
}

Sequence GameManager::ActivateSleigh() {
    co_await WaitForSeconds(1);
    // The sleigh may have gone during the wait, so it is tested again before use.
    if (!Sleigh) co_return;
    auto* vehicle = Sleigh->GetComponent<VehicleController>();
    if (!vehicle) co_return;
    vehicle->SetEnabled(true);
    // Set only here in the mission's start-up, so until then normalize() and the vehicle part of
    // the reset have nothing to work on.
    SleighController = vehicle;
    normalize();
}

Sequence GameManager::StarterPosition() {
    co_await WaitForSeconds(2);
    if (!Sleigh) co_return;
    // Saved in local space, while the reset applies it through setPositionAndRotation as it does
    // the spawn point's world position; the two agree as long as the sleigh has no parent.
    checkPointPosition = Sleigh->transform.localPosition;
    checkPointRotation = Sleigh->transform.localRotation;
    startRecorded_ = true;
}

// Gives each sleigh the same speed and engine figures, replacing those of its template, so it must
// run after the controller is known.
void GameManager::normalize() {
    if (!SleighController) return;
    SleighController->maxspeed = 45;
    SleighController->engineTorque = 1000;
    SleighController->minEngineRPM = 1500;
    SleighController->maxEngineRPM = 5000;
}

// Puts the sleigh back at the checkpoint and takes away its speed. CrashFeedback calls it once the
// screen is white, and it can also be called by name.
void GameManager::OnClickButton_SleighPositionChange() {
    if (!Sleigh) return;
    glm::vec3 position = checkPointPosition;
    glm::quat rotation = checkPointRotation;
    // Before the start has been recorded, "back to the checkpoint" means back to the start.
    if (!startRecorded_ && MissionController::instance && MissionController::instance->SpawnPoint) {
        position = MissionController::instance->SpawnPoint->transform.position();
        rotation = MissionController::instance->SpawnPoint->transform.rotation();
    }
    Transform& t = Sleigh->transform;
    t.setPositionAndRotation(position, rotation);
    // Lifted 3 units so that it drops onto the road instead of starting in it: a checkpoint at
    // height 10 puts it at 13.
    t.setPosition(t.position() + glm::vec3(0, 3, 0));
    // Before ActivateSleigh has run there is no controller, and only the position is reset.
    if (!SleighController) return;
    Rigidbody* body = SleighController->rigid();
    if (body) {
        // Ends with a dynamic body whatever its state was before; the velocity is cleared
        // afterwards, when the body can take one.
        body->setIsKinematic(true);
        body->setIsKinematic(false);
    }
    SleighController->speed = 0;
    if (body) body->setVelocity(glm::vec3(0));
}

void GameManager::HideOtherStuff() {
    SetActiveIfPresent(EnvironmentStuff, false);
    SetActiveIfPresent(Levels, false);
    SetActiveIfPresent(CameraEndingPoint, true);
    SetActiveIfPresent(SleighCAM, false);
    // The same preference that chose the panel in LoadLevel chooses which one to hide.
    if (Prefs::Get(PrefKeys::Tutorial) != 0)
        SetActiveIfPresent(_SleighUi, false);
    else
        SetActiveIfPresent(_TutorialUi, false);
}

// Mirrors HideOtherStuff, so an object added to one belongs in the other. The preference is read
// afresh: if it changed in between, the panel shown is not the one that was hidden.
void GameManager::ShowOtherStuff() {
    SetActiveIfPresent(EnvironmentStuff, true);
    SetActiveIfPresent(Levels, true);
    SetActiveIfPresent(CameraEndingPoint, false);
    SetActiveIfPresent(SleighCAM, true);
    if (Prefs::Get(PrefKeys::Tutorial) != 0) {
        SetActiveIfPresent(_SleighUi, true);
    } else {
        SetActiveIfPresent(_TutorialUi, true);
        Log::line("oh nooo");
    }
}

void GameManager::NightMission() {
    RenderSettings& rs = RenderSettings::get();
    rs.fog = true;
    rs.fogMode = FogMode::Exponential;
    // If the colour cannot be parsed, the fog keeps its present colour.
    if (ParseHtmlColor("#2B8192FF", newCol)) rs.fogColor = newCol;
    // Trilight takes separate colours for light from above, from the sides and from below, hence
    // the three set here.
    rs.ambientMode = AmbientMode::Trilight;
    rs.ambientSkyColor = glm::vec4(0.06666667f, 0.1803922f, 0.3764706f, 1.0f);
    rs.ambientEquatorColor = glm::vec4(0.348f, 0.4948f, 0.63987f, 1.0f);
    rs.ambientGroundColor = glm::vec4(0.06666667f, 0.1019608f, 0.2156863f, 1.0f);
    // With exponential fog this leaves about 37% of an object's own colour at 200 units, since
    // exp(-0.005 * 200) is exp(-1).
    rs.fogDensity = 0.005f;
}

// Turning down the reward fails the level; without a MissionController nothing happens.
void GameManager::RewardedNoTime() {
    if (MissionController::instance) MissionController::instance->levelFailed();
}

// Hands the request to the live RewardedAds, and does nothing while there is none.
void GameManager::RewardedForTime() {
    if (RewardedAds::live) RewardedAds::live->RewardedforTime();
}
