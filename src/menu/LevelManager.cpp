#include "menu/LevelManager.h"

#include <random>

#include "core/PrefKeys.h"
#include "menu/StatueTable.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/CoinWallet.h"
#include "platform/services/SceneLoader.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kMissionScene = 2;
}

void LevelManager::Awake() { instance = this; }

void LevelManager::Start() {
    Time::setTimeScale(1);
    if (!TotalCoinsText) return;
    ShowBalance();
    Prefs::SetIfAbsent(PrefKeys::LS, 0);
    SleighForMainMenu();
    if (Prefs::Get(PrefKeys::PrivacyPolicy) == 0) {
        if (!privacypolicyPanel) return;
        privacypolicyPanel->SetActive(true);
        if (!MainMenu) return;
        MainMenu->SetActive(false);
    }
    Prefs::Set(PrefKeys::Tutorial, 1);
}

void LevelManager::ShowBalance() {
    if (TotalCoinsText) TotalCoinsText->text = std::to_string(CoinWallet::Balance());
}

void LevelManager::Level(int level) { Prefs::Set(PrefKeys::LS, level); }

void LevelManager::DayTime() {
    Prefs::Set(PrefKeys::Skybox, "Day");
    SceneLoader::LoadScene(kMissionScene);
    Time::setTimeScale(1);
}

void LevelManager::NightTime() {
    Prefs::Set(PrefKeys::Skybox, "Night");
    SceneLoader::LoadScene(kMissionScene);
    Time::setTimeScale(1);
}

void LevelManager::RandomTime() {
    Time::setTimeScale(1);
    int draw = std::uniform_int_distribution<int>(0, 1)(gameObject().engine().random());
    Prefs::Set(PrefKeys::Skybox, draw == 1 ? "Day" : "Night");
    SceneLoader::LoadScene(kMissionScene);
}

void LevelManager::ActivatedDeerNSleigh() {
    Prefs::SetIfAbsent(PrefKeys::CurrentDeerCharacterIndex, 0);
    Prefs::SetIfAbsent(PrefKeys::CurrentCharacterIndex, 0);
    int reindeer = Prefs::Get(PrefKeys::CurrentDeerCharacterIndex);
    int sleigh = Prefs::Get(PrefKeys::CurrentCharacterIndex);
    if (reindeer < 0 || reindeer > 2 || sleigh < 0 || sleigh > 3) return;
    Prefs::Set(PrefKeys::Sleigh, 4 * reindeer + sleigh);
}

void LevelManager::SleighForMainMenu() {
    ActivatedDeerNSleigh();
    std::string path = StatuePathFor(Prefs::Get(PrefKeys::Sleigh));
    if (!Sleighwithdeer) return;
    gameObject().engine().Instantiate(path, Sleighwithdeer.get());
}

void LevelManager::DeleteOldSleigh() {
    if (!Sleighwithdeer || Sleighwithdeer->children().empty()) return;
    Destroy(*Sleighwithdeer->children().front());
}

void LevelManager::quitBtn(Object* quitDia) {
    Time::setTimeScale(0);
    if (quitDia) quitDia->SetActive(true);
}

void LevelManager::UnQuitBtn(Object* quitDia) {
    Time::setTimeScale(1);
    if (quitDia) quitDia->SetActive(false);
}

void LevelManager::Exit() { Application::Quit(); }

void LevelManager::Tutorial() {
    if (TutorialChoiceDia) TutorialChoiceDia->SetActive(true);
}

void LevelManager::TutorialGameplay() { Prefs::Set(PrefKeys::Tutorial, 0); }

void LevelManager::TutorialNotPlay() {
    Prefs::Set(PrefKeys::Tutorial, 1);
    Prefs::Save();
}

void LevelManager::OnClickMoreGames() { Application::OpenURL(SLEIGH_MORE_GAMES_URL); }

void LevelManager::OnClickPrivacyPolicy() { Application::OpenURL(SLEIGH_PRIVACY_POLICY_URL); }

void LevelManager::fields(Fields& f) {
    f("LevelSelection", LevelSelection)("privacypolicyPanel", privacypolicyPanel)("MainMenu", MainMenu)(
        "Sleighwithdeer", Sleighwithdeer)("TutorialChoiceDia", TutorialChoiceDia)("TotalCoinsText", TotalCoinsText);
}

void LevelManager::methods(Methods& m) {
    m("Level", &LevelManager::Level)("DayTime", &LevelManager::DayTime)("NightTime", &LevelManager::NightTime)(
        "RandomTime", &LevelManager::RandomTime)("ActivatedDeerNSleigh", &LevelManager::ActivatedDeerNSleigh)(
        "SleighForMainMenu", &LevelManager::SleighForMainMenu)("DeleteOldSleigh", &LevelManager::DeleteOldSleigh)(
        "quitBtn", &LevelManager::quitBtn)("UnQuitBtn", &LevelManager::UnQuitBtn)("Exit", &LevelManager::Exit)(
        "Tutorial", &LevelManager::Tutorial)("TutorialGameplay", &LevelManager::TutorialGameplay)(
        "TutorialNotPlay", &LevelManager::TutorialNotPlay)("OnClickMoreGames", &LevelManager::OnClickMoreGames)(
        "OnClickPrivacyPolicy", &LevelManager::OnClickPrivacyPolicy);
}
