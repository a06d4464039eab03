/*
 * Takes the player out of a mission that cannot run. Report logs the problem, hides the world and
 * lifts any pause, then shows the message on the scene's screen and leaves the wait and the menu
 * load to ReturnToMenu.
 */
#include "mission/MissionErrorScreen.h"

#include "mission/GameManager.h"
#include "mission/SceneObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kMainMenuScene = 1;
}

void MissionErrorScreen::fields(Fields& f) { f("label", label)("backdrop", backdrop)("secondsShown", secondsShown); }

void MissionErrorScreen::Report(const std::string& problem) {
    std::string message = "Mission error: " + problem + ". Returning to the main menu.";
    Log::line(message);
    if (GameManager* gm = GameManager::Instance()) gm->HideOtherStuff();
    // Leaving for the menu: undo any pause, as every way out of the mission does.
    Time::setTimeScale(1);
    AudioListener::setPause(false);
    auto* screen = Engine::current().FindObjectOfType<MissionErrorScreen>();
    if (!screen) {
        SceneLoader::LoadScene(kMainMenuScene);
        return;
    }
    SetActiveIfPresent(screen->backdrop, true);
    if (screen->label) {
        // The text is set before the label is switched on, so it does not come up with old words.
        screen->label->text = message;
        screen->label->gameObject().SetActive(true);
    }
    screen->StartCoroutine(screen->ReturnToMenu());
}

Sequence MissionErrorScreen::ReturnToMenu() {
    // Waits in real time, so a time scale set to 0 in the meantime cannot hold up the return.
    co_await WaitRealtime(secondsShown);
    SceneLoader::LoadScene(kMainMenuScene);
}
