/*
 * Button handlers pass a placement to one request method, which shows a rewarded ad or puts up an
 * alert. The outcome arrives later through two service signals, connected while the component is
 * enabled, and their handlers check network and tag before acting. Ads are loaded only while the
 * stored privacy consent is 1, tested at the start and again on updates. A request for time that
 * can show no ad, or whose ad is skipped, ends with the running mission failed.
 */
#include "rewards/AdController.h"

#include "core/PrefKeys.h"
#include "menu/CharacterSelection.h"
#include "menu/DeerCharacterSelection.h"
#include "menu/LevelManager.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/PlayerSpawner.h"
#include "platform/ads/AdService.h"
#include "platform/alert/AlertDialog.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"
#include "platform/wallet/CoinWallet.h"

namespace {
// Compared with the engine's active scene, so both numbers must follow the game's scene numbering.
constexpr int kMenuScene = 1;
constexpr int kMissionScene = 2;

// A text that is not set is passed over.
void showIn(const Ref<Text>& text, int balance) {
    if (text) text->text = std::to_string(balance);
}
}  // namespace

void AdController::Awake() {
    // The first controller claims the shared reference and is kept across scene loads. While that
    // reference is set, a later one destroys its own object.
    if (!instance) {
        instance = this;
        live = this;
        DontDestroyOnLoad(gameObject());
    } else {
        Destroy(gameObject());
    }
    AdService& ads = AdService::get();
    // The check keeps a second controller from initialising the service again.
    if (!ads.IsInitialised()) ads.Initialise();
}

void AdController::Start() {
    if (Prefs::Get(PrefKeys::PrivacyPolicy) == 1) AdService::get().LoadRewardedAd();
}

// Consent given later in the run (on the main menu's consent panel): the ads load then.
void AdController::Update() {
    AdService& ads = AdService::get();
    // Asks again on each update until the service reports an ad loaded, so a load that brought
    // none is retried without further code.
    if (!ads.IsLoaded() && Prefs::Get(PrefKeys::PrivacyPolicy) == 1) ads.LoadRewardedAd();
}

void AdController::OnEnable() {
    AdService& ads = AdService::get();
    // The last argument is the key under which OnDisable disconnects. The lambdas hold a plain
    // this, so the connections must not outlive the component.
    ads.RewardedAdCompleted.connect([this](const std::string& n, const std::string& p) { RewardedAdCompletedHandler(n, p); }, this);
    ads.RewardedAdSkipped.connect([this](const std::string& n, const std::string& p) { RewardedAdSkippedHandler(n, p); }, this);
}

void AdController::OnDisable() {
    AdService& ads = AdService::get();
    ads.RewardedAdCompleted.disconnect(this);
    ads.RewardedAdSkipped.disconnect(this);
}

// These three differ only in the tag, which later selects the reward.
void AdController::Rewardedforgifts() { request(RewardPlacement::Default); }
void AdController::RewardedforTime() { request(RewardPlacement::GameOver); }
void AdController::RewardedUnlockGift() { request(RewardPlacement::ItemStore); }

void AdController::OnClickDownload(std::string urlString) { Application::OpenURL(urlString); }

// Nothing is granted here. A shown ad returns early and leaves the outcome to the two handlers, so
// the code after the chain runs only when no ad was shown.
void AdController::request(RewardPlacement placement) {
    AdService& ads = AdService::get();
    const std::string p = placementName(placement);
    // Tested before the networks, so that a missing connection gets its own message rather than
    // the one for no ad.
    if (Application::internetReachability() == Application::NetworkReachability::NotReachable) {
        AlertDialog::alert("NO INTERNET CONNECTION", "Please check your internet connectivity and  Try Again");
    } else if (ads.IsRewardedAdReady(firstNetwork, p)) {
        ads.ShowRewardedAd(firstNetwork, p);
        return;
    } else if (ads.IsRewardedAdReady(secondNetwork, p)) {
        ads.ShowRewardedAd(secondNetwork, p);
        return;
    } else {
        AlertDialog::alert("No Ad Available", "There is No ad available at the Moment. Please Try Later");
    }
    // No extra time can be bought: the mission is lost at once.
    if (placement == RewardPlacement::GameOver && MissionController::instance) MissionController::instance->levelFailed();
}

// Keeps the handlers from acting on ads shown through other networks.
bool AdController::ourNetwork(const std::string& network) { return network == firstNetwork || network == secondNetwork; }

// Reads the balance afresh, so call it after the wallet has changed. The mission scene leaves the
// display to the spawner, the menu updates whichever of its three panels exist, and other scenes
// show nothing.
void AdController::showBalance() {
    int balance = CoinWallet::Balance();
    switch (Engine::current().activeScene()) {
        case kMissionScene:
            if (PlayerSpawner* spawner = PlayerSpawner::instance.get()) spawner->addGiftCount();  // counts no gift
            break;
        case kMenuScene:
            if (LevelManager::instance) showIn(LevelManager::instance->TotalCoinsText, balance);
            if (CharacterSelection::Instance) showIn(CharacterSelection::Instance->totalCoins, balance);
            if (DeerCharacterSelection::Instance) showIn(DeerCharacterSelection::Instance->totalCoins, balance);
            break;
        default: break;
    }
}

void AdController::RewardedAdCompletedHandler(const std::string& network, const std::string& placement) {
    // The service hands back plain text; an unknown tag becomes an empty optional and is dropped
    // below.
    auto tag = placementNamed(placement);
    if (!ourNetwork(network) || !tag) return;  // another network's event, or a tag the game never asks for
    switch (*tag) {
        case RewardPlacement::Default:
            AlertDialog::alert("Gifts Rewarded", "You have rewarded 100 Gifts. Enjoy! ");
            // Added before showBalance, which reads the stored total.
            CoinWallet::Add(giftReward);
            showBalance();
            break;
        case RewardPlacement::GameOver:
            if (MissionController* mission = MissionController::instance.get()) {
                // The time scale returns to normal speed first. The clock is then set to 60
                // seconds, replacing what was left rather than adding to it, before the countdown
                // function is called.
                Time::setTimeScale(1);
                mission->countdownTime = extraTime;
                mission->timeOn = true;
                if (GameManager* gm = GameManager::Instance()) gm->ShowOtherStuff();
                mission->CountDownFunction();
            }
            break;
        case RewardPlacement::ItemStore:
            AlertDialog::alert("Unlocked ", "You have rewarded Next Day Gift. Enjoy! ");
            if (Engine::current().activeScene() == kMenuScene)
                if (DailyRewardCalendar* calendar = DailyRewardCalendar::Get(0)) calendar->GrantNextDayGift();
            break;
    }
}

// Goes through the same checks as a completed ad but grants nothing; each placement gets its own
// message.
void AdController::RewardedAdSkippedHandler(const std::string& network, const std::string& placement) {
    auto tag = placementNamed(placement);
    if (!ourNetwork(network) || !tag) return;
    switch (*tag) {
        case RewardPlacement::Default:
            AlertDialog::alert(" Ad skipped", "No gift is rewarded. Please Watch complete ad");
            break;
        case RewardPlacement::GameOver:
            AlertDialog::alert(" Ad skipped", "No Time is rewarded. Please Watch complete ad");
            // The same end as when no ad could be shown: without the extra time the mission is
            // lost.
            if (MissionController::instance) MissionController::instance->levelFailed();
            break;
        case RewardPlacement::ItemStore:
            AlertDialog::alert(" Ad skipped", "No Next Day Gift is rewarded. Please Watch complete ad");
            break;
    }
}

void AdController::methods(Methods& m) {
    // The strings are separate from the methods, so whatever calls by name depends on them staying
    // as they are.
    m("Rewardedforgifts", &AdController::Rewardedforgifts)("RewardedforTime", &AdController::RewardedforTime)(
        "RewardedUnlockGift", &AdController::RewardedUnlockGift)("OnClickDownload", &AdController::OnClickDownload);
}
