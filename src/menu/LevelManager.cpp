/*
 * Runs the main menu: its buttons call small handlers that store a choice in Prefs, switch a
 * dialog, or pass a request on to the platform. Start prepares the screen, from the buttons on
 * offer to the balance, the statue and the consent panel. The reindeer and sleigh choices are kept
 * as two preferences and combined into one number, which picks the statue. The static instance
 * lets the showrooms refresh the balance and that number after a change.
 */
#include "menu/LevelManager.h"

#include <random>

#include "core/PrefKeys.h"
#include "core/RewardedAds.h"
#include "menu/StatueTable.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/review/ReviewPrompt.h"
#include "platform/services/Application.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/Text.h"
#include "platform/wallet/CoinWallet.h"

namespace {
constexpr int kMissionScene = 2;
}

// Set in Awake so that the showrooms, which use the instance from their own Start, can already
// find the menu.
void LevelManager::Awake() { instance = this; }

void LevelManager::OnEnable() {
    // Passing this as the second argument gives the connection an owner, which OnDisable uses to
    // remove it. Without that, a claim could call into a menu that is disabled or gone.
    if (DailyRewardCalendar* calendar = DailyRewardCalendar::Get(0))
        calendar->onClaimPrize.connect([this](int day) { OnClaimPrizeDailyRewards(day); }, this);
}

void LevelManager::OnDisable() {
    if (DailyRewardCalendar* calendar = DailyRewardCalendar::Get(0)) calendar->onClaimPrize.disconnect(this);
}

void LevelManager::Start() {
    // The time scale outlives a scene, so a 0 left by a pause or by quitBtn would freeze the menu.
    Time::setTimeScale(1);
    if (MoreGamesButton && moreGamesPage.empty()) MoreGamesButton->SetActive(false);
    if (RateButton && ReviewPrompt::page().empty()) RateButton->SetActive(false);
    if (ReviewButton) ReviewButton->SetActive(RatePopup::Instance().CanShow());
    if (!TotalCoinsText) return;
    ShowBalance();
    Prefs::SetIfAbsent(PrefKeys::LS, 0);
    SleighForMainMenu();
    // A stored 0 means the policy has not been accepted. The menu stays hidden behind the panel
    // until PrivacyPolicy::Accept stores 1 and swaps the two back.
    if (Prefs::Get(PrefKeys::PrivacyPolicy) == 0) {
        if (!privacypolicyPanel) return;
        privacypolicyPanel->SetActive(true);
        if (!MainMenu) return;
        MainMenu->SetActive(false);
    }
    // Puts back the value TutorialNotPlay stores, so a 0 from TutorialGameplay lasts only until
    // the menu gets here again.
    Prefs::Set(PrefKeys::Tutorial, 1);
}

void LevelManager::ShowBalance() {
    if (TotalCoinsText) TotalCoinsText->text = std::to_string(CoinWallet::Balance());
}

void LevelManager::Level(int level) { Prefs::Set(PrefKeys::LS, level); }

void LevelManager::DayTime() {
    // Stored before the load, so the choice is in place when the mission scene starts.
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
    // Both bounds are included, so the draw is 0 or 1 with equal chance.
    int draw = std::uniform_int_distribution<int>(0, 1)(gameObject().engine().random());
    Prefs::Set(PrefKeys::Skybox, draw == 1 ? "Day" : "Night");
    SceneLoader::LoadScene(kMissionScene);
}

// Packs the pair into one number, four sleighs to each reindeer: reindeer 1 with sleigh 2 gives 4
// * 1 + 2 = 6, and the last pair, 2 and 3, gives 11. A choice out of range leaves the stored
// number as it was.
void LevelManager::ActivatedDeerNSleigh() {
    Prefs::SetIfAbsent(PrefKeys::CurrentDeerCharacterIndex, 0);
    Prefs::SetIfAbsent(PrefKeys::CurrentCharacterIndex, 0);
    int reindeer = Prefs::Get(PrefKeys::CurrentDeerCharacterIndex);
    int sleigh = Prefs::Get(PrefKeys::CurrentCharacterIndex);
    if (reindeer < 0 || reindeer > 2 || sleigh < 0 || sleigh > 3) return;
    Prefs::Set(PrefKeys::Sleigh, 4 * reindeer + sleigh);
}

// Combines the pair first, so the path follows the latest choice: 6 gives "Sleighs Statues/Male
// Sleigh 3". The statue is added under Sleighwithdeer without removing an earlier one; that is
// DeleteOldSleigh's job.
void LevelManager::SleighForMainMenu() {
    ActivatedDeerNSleigh();
    std::string path = StatuePathFor(Prefs::Get(PrefKeys::Sleigh));
    if (!Sleighwithdeer) return;
    gameObject().engine().Instantiate(path, Sleighwithdeer.get());
}

void LevelManager::DeleteOldSleigh() {
    // The empty check must come first, since front() on an empty list is undefined.
    if (!Sleighwithdeer || Sleighwithdeer->children().empty()) return;
    Destroy(*Sleighwithdeer->children().front());
}

void LevelManager::quitBtn(Object* quitDia) {
    // UnQuitBtn is the counterpart that sets time running again.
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

// Here 0 asks for the tutorial and 1 skips it.
void LevelManager::TutorialGameplay() { Prefs::Set(PrefKeys::Tutorial, 0); }

void LevelManager::TutorialNotPlay() {
    Prefs::Set(PrefKeys::Tutorial, 1);
    Prefs::Save();
}

void LevelManager::OnClickMoreGames() {
    if (!moreGamesPage.empty()) Application::OpenURL(moreGamesPage);
}

// The web page comes first; the in-game document is used only when the build has no page.
void LevelManager::OnClickPrivacyPolicy() {
    if (!privacyPolicyPage.empty())
        Application::OpenURL(privacyPolicyPage);
    else if (PolicyDocument)
        PolicyDocument->SetActive(true);
}

void LevelManager::Rewardedad() {
    if (RewardedAds::live) RewardedAds::live->Rewardedforgifts();
}

void LevelManager::RewardedUnlock() {
    if (RewardedAds::live) RewardedAds::live->RewardedUnlockGift();
}

// Looks the prize up again by its day. With no calendar or no reward for that day, nothing is
// credited. Otherwise the coins are saved before the new balance is shown.
void LevelManager::OnClaimPrizeDailyRewards(int day) {
    DailyRewardCalendar* calendar = DailyRewardCalendar::Get(0);
    const DailyReward* reward = calendar ? calendar->reward(day) : nullptr;
    if (!reward) return;
    CoinWallet::Add(reward->amount);
    Prefs::Save();
    ShowBalance();
}

void LevelManager::OnClickRateUs() { ReviewPrompt::RequestReview(); }

// Opens the rate popup, while OnClickRateUs goes to the platform's review prompt.
void LevelManager::RequestReview() { RatePopup::Instance().Show(); }

// The two page addresses are not bound here, as they are static and come from the build.
void LevelManager::fields(Fields& f) {
    f("LevelSelection", LevelSelection)("privacypolicyPanel", privacypolicyPanel)("MainMenu", MainMenu)(
        "Sleighwithdeer", Sleighwithdeer)("TutorialChoiceDia", TutorialChoiceDia)("TotalCoinsText", TotalCoinsText)(
        "PolicyDocument", PolicyDocument)("MoreGamesButton", MoreGamesButton)("RateButton", RateButton)(
        "ReviewButton", ReviewButton);
}

void LevelManager::methods(Methods& m) {
    m("Level", &LevelManager::Level)("DayTime", &LevelManager::DayTime)("NightTime", &LevelManager::NightTime)(
        "RandomTime", &LevelManager::RandomTime)("ActivatedDeerNSleigh", &LevelManager::ActivatedDeerNSleigh)(
        "SleighForMainMenu", &LevelManager::SleighForMainMenu)("DeleteOldSleigh", &LevelManager::DeleteOldSleigh)(
        "quitBtn", &LevelManager::quitBtn)("UnQuitBtn", &LevelManager::UnQuitBtn)("Exit", &LevelManager::Exit)(
        "Tutorial", &LevelManager::Tutorial)("TutorialGameplay", &LevelManager::TutorialGameplay)(
        "TutorialNotPlay", &LevelManager::TutorialNotPlay)("OnClickMoreGames", &LevelManager::OnClickMoreGames)(
        "OnClickPrivacyPolicy", &LevelManager::OnClickPrivacyPolicy)("Rewardedad", &LevelManager::Rewardedad)(
        "RewardedUnlock", &LevelManager::RewardedUnlock)("OnClaimPrizeDailyRewards", &LevelManager::OnClaimPrizeDailyRewards)(
        "OnClickRateUs", &LevelManager::OnClickRateUs)("RequestReview", &LevelManager::RequestReview);
}
