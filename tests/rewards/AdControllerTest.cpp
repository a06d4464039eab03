/*
 * Asks for rewarded ads in the menu and in missions, and checks what follows each ending: alerts,
 * coins, countdown, calendar and the fate of the mission. A typical test loads a scene, fixes the
 * next outcome on the ad service, makes its request and calls settle(), so that the ad has ended
 * and its event has arrived before results are read. Reading alerts() also dismisses the dialogs
 * and moves past their log lines, so a call whose result is dropped clears the way for the next
 * round.
 */
#include "RewardsFixture.h"
#include "menu/CharacterSelection.h"
#include "menu/DeerCharacterSelection.h"
#include "menu/LevelManager.h"
#include "mission/PlayerSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/object/Time.h"
#include "../platform/ads/AdsFixture.h"

namespace {
using Fill = AdService::Fill;
using Outcome = AdService::Outcome;

// Compared character by character with the log, so the double space here and the trailing spaces
// in the texts below count.
const std::string kNoInternet = alertLine("NO INTERNET CONNECTION", "Please check your internet connectivity and  Try Again");
const std::string kNoAd = alertLine("No Ad Available", "There is No ad available at the Moment. Please Try Later");
const std::string kGifts = alertLine("Gifts Rewarded", "You have rewarded 100 Gifts. Enjoy! ");
const std::string kUnlocked = alertLine("Unlocked ", "You have rewarded Next Day Gift. Enjoy! ");

struct Controller : Rewards {
    AdController& controller() { return *AdController::instance; }
    // Maps a placement to the controller call that asks for it. Another placement would ask for
    // nothing, leaving neither an ad nor an alert to check.
    void request(RewardPlacement p) {
        if (p == RewardPlacement::Default) controller().Rewardedforgifts();
        if (p == RewardPlacement::GameOver) controller().RewardedforTime();
        if (p == RewardPlacement::ItemStore) controller().RewardedUnlockGift();
    }
    // Lets the level's countdown run out, as it does after its limit.
    void runOutOfTime() {
        // Cuts the wait short: three one-second ticks bring 3 to 0, and the extra half second lets
        // the dialog open. A failed ASSERT leaves this helper only, and the calling test goes on.
        MissionController::instance->countdownTime = 3;
        t.seconds(3.5);
        ASSERT_TRUE(active("Canvas/TimeFinishedDialogueBox"));
        ASSERT_FLOAT_EQ(Time::timeScale(), 0);
    }
};
}  // namespace

// The network first, then the first network, then the second; a GameOver request that can buy
// no time fails the mission at once.
TEST_F(Controller, ARequestTriesTheNetworkTheFirstNetworkThenTheSecond) {
    using Reach = Application::NetworkReachability;
    struct Case {
        const char* what;
        Reach reach;
        Fill house, cards;
        // A network name or a whole alert line. The line starts with a quotation mark and the name
        // does not, which is how the loop tells them apart.
        std::string shown;  // the network that shows an ad, or the alert
    };
    const Case cases[] = {
        {"both ready", Reach::ReachableViaLocalAreaNetwork, Fill::Ready, Fill::Ready, "house"},
        {"only the second", Reach::ReachableViaLocalAreaNetwork, Fill::None, Fill::Ready, "cards"},
        {"neither", Reach::ReachableViaLocalAreaNetwork, Fill::None, Fill::None, kNoAd},
        {"no network", Reach::NotReachable, Fill::Ready, Fill::Ready, kNoInternet},
    };
    for (RewardPlacement placement : {RewardPlacement::Default, RewardPlacement::ItemStore, RewardPlacement::GameOver})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(placementName(placement)) + ", " + c.what);
            // Each of the twelve rounds starts its own mission, since a GameOver request loses the
            // one it is made in.
            playLevel(1);
            t.seconds(1);
            // Drops whatever came up before the request, so that `said` holds this round's alerts
            // alone.
            alerts();
            Application::setInternetReachability(c.reach);
            networks(c.house, c.cards);
            // With Skip, a GameOver round loses the mission on both paths: a skipped ad grants no
            // time, and no ad grants none either. The checks on failure can therefore depend on
            // the placement alone.
            ads().setNextOutcome(Outcome::Skip);
            request(placement);
            // Read before settle(), which runs the ad to its end and would leave this false.
            bool shown = ads().showing();
            // For kNoAd both sides are empty; for "cards" the network on screen must be that very
            // one.
            EXPECT_EQ(shown ? ads().showingNetwork() : "", c.shown.front() == '"' ? "" : c.shown);
            settle();
            std::vector<std::string> said = alerts();
            if (!shown) {
                EXPECT_EQ(said, std::vector<std::string>{c.shown});
            }
            EXPECT_EQ(MissionRecord::current().failed, placement == RewardPlacement::GameOver) << "the mission is lost";
            EXPECT_EQ(active("Canvas/GameoverDia"), placement == RewardPlacement::GameOver);
        }
}

// Each network is out of ads for a while after one: two videos in a row empty both.
TEST_F(Controller, AfterAnAdFromEachNetworkNoneIsAvailable) {
    load(1);
    for (const char* expected : {"house", "cards", ""}) {
        SCOPED_TRACE(expected);
        ads().setNextOutcome(Outcome::Complete);
        ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
        EXPECT_EQ(ads().showing() ? ads().showingNetwork() : "", expected);
        settle();
        alerts();
    }
    // Two ads at 100 gifts each; the third click found no ad and paid nothing.
    EXPECT_EQ(CoinWallet::Balance(), 200);
    t.seconds(20);  // the cards' cap
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
    // The house is asked first, so getting the cards shows that it is still resting after these 20
    // seconds.
    EXPECT_EQ(ads().showingNetwork(), "cards");
}

// 100 gifts, and every balance text of the main menu shows them.
TEST_F(Controller, ACompletedGiftsAdInTheMenuCreditsEveryBalanceText) {
    load(1);
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Showroom Button"));  // the showroom registers its two texts
    t.frames(2);
    ASSERT_TRUE(click("Menu Canvas/Showroom/Back Button"));
    // A start of 40 tells a credit from an overwrite: 40 + 100 is 140, while setting the balance
    // would leave 100.
    CoinWallet::Add(40);
    ads().setNextOutcome(Outcome::Complete);
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
    ASSERT_EQ(ads().showingNetwork(), "house");
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{kGifts});
    EXPECT_EQ(CoinWallet::Balance(), 140);
    EXPECT_EQ(text("Menu Canvas/Gift Balance/Amount"), "140");
    ASSERT_TRUE(CharacterSelection::Instance && DeerCharacterSelection::Instance);
    EXPECT_EQ(CharacterSelection::Instance->totalCoins->text, "140");
    EXPECT_EQ(DeerCharacterSelection::Instance->totalCoins->text, "140");
}

// In the mission: both gift texts and the gift sound, the mission's own count untouched.
TEST_F(Controller, ACompletedGiftsAdInTheMissionActsLikeAGiftWithoutCountingOne) {
    playLevel(1);
    t.seconds(2);
    PlayerSpawner& spawner = *PlayerSpawner::instance;
    spawner.GiftperMissionCount = 3;  // as if three gifts were picked up
    spawner._GiftCountPerMission->text = "3";
    // Silenced first, so that the clip found at the end was started by the reward.
    spawner._AS1->Stop();
    ads().setNextOutcome(Outcome::Complete);
    controller().Rewardedforgifts();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{kGifts});
    EXPECT_EQ(text("Canvas/GiftPanel/GiftCountTotal"), "100");
    EXPECT_EQ(text("Canvas/GiftPanel/GiftCountPerMission"), "3");
    EXPECT_EQ(spawner.GiftperMissionCount, 3);
    EXPECT_EQ(spawner._AS1->playingClip(), spawner._clip[2]);
}

// Time ran out; a watched video gives exactly a minute again, with one countdown running.
TEST_F(Controller, ACompletedMoreTimeAdResumesTheMissionWithSixtySeconds) {
    playLevel(1);
    t.seconds(2);
    runOutOfTime();
    ads().setNextOutcome(Outcome::Complete);
    ASSERT_TRUE(click("Canvas/TimeFinishedDialogueBox/Panel/MoreTimeButton"));
    EXPECT_FALSE(active("Canvas/TimeFinishedDialogueBox")) << "the video takes the question's place";
    ASSERT_TRUE(ads().showing());
    // The clock ran out at a time scale of 0, and the ad has to end all the same. If it never did,
    // settle() would give up after 2000 frames.
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(MissionController::instance->countdownTime, 59) << "60, and the new countdown's first second";
    EXPECT_TRUE(active("Canvas/SleighUi"));
    EXPECT_TRUE(GameManager::Instance()->Levels->activeSelf());
    t.seconds(10);
    // Ten seconds take 59 to 49. With the old countdown still running beside the new one it would
    // be near 39.
    EXPECT_FLOAT_EQ(MissionController::instance->countdownTime, 49) << "one countdown, not two";
    // 49 seconds are left, so this passes zero with half a second to spare.
    t.seconds(49.5);
    EXPECT_TRUE(active("Canvas/TimeFinishedDialogueBox")) << "and time runs out again";
}

// Some time still left makes no difference: the countdown is set, not added to.
TEST_F(Controller, AMoreTimeAdSetsTheCountdownWhateverWasLeft) {
    playLevel(1);
    t.seconds(5);
    // Adding a minute to 30 would show 89 after the first tick; setting it to 60 shows 59.
    MissionController::instance->countdownTime = 30;
    ads().setNextOutcome(Outcome::Complete);
    controller().RewardedforTime();
    settle();
    EXPECT_FLOAT_EQ(MissionController::instance->countdownTime, 59);
}

// Closes the video by hand instead of fixing its outcome: the close button, then the one in the
// confirmation box, together make a skip. The countdown is already at zero, so with no minute
// granted the game-over dialog opens and the record is marked failed.
TEST_F(Controller, ASkippedMoreTimeAdSaysSoAndTheMissionIsLost) {
    playLevel(1);
    t.seconds(2);
    runOutOfTime();
    ASSERT_TRUE(click("Canvas/TimeFinishedDialogueBox/Panel/MoreTimeButton"));
    ASSERT_TRUE(ads().showing());
    t.seconds(3);
    ASSERT_TRUE(click("Ad Screen/Close Button"));
    ASSERT_TRUE(click("Ad Screen/Confirm/Box/Close Button"));
    t.frames(2);
    EXPECT_EQ(alerts(), std::vector<std::string>{alertLine(" Ad skipped", "No Time is rewarded. Please Watch complete ad")});
    EXPECT_TRUE(active("Canvas/GameoverDia"));
    EXPECT_TRUE(MissionRecord::current().failed);
}

// Goes to the service directly, past the controller's own requests, so that it can name a
// placement freely. The two known ones have their own wording; "Bonus" ends without an alert. None
// of the three pays.
TEST_F(Controller, ASkippedAdSaysWhatWasNotRewarded) {
    struct Case {
        std::string placement;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"Default", {alertLine(" Ad skipped", "No gift is rewarded. Please Watch complete ad")}},
        {"ItemStore", {alertLine(" Ad skipped", "No Next Day Gift is rewarded. Please Watch complete ad")}},
        {"Bonus", {}},
    };
    load(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Refilled each round, because a network that has just shown an ad is empty for a while.
        networks(Fill::Ready, Fill::Ready);
        ads().setNextOutcome(Outcome::Skip);
        ads().ShowRewardedAd("cards", c.placement);
        settle();
        EXPECT_EQ(alerts(), c.said);
        EXPECT_EQ(CoinWallet::Balance(), 0);
    }
}

// The next day's gift moves the menu's calendar on; in the mission it is only announced.
TEST_F(Controller, ACompletedNextDayAdMovesTheCalendarOnlyInTheMenu) {
    // The mission half has to run first: it expects no stored calendar, and the menu half below
    // changes the calendar with Claim().
    playLevel(1);
    ads().setNextOutcome(Outcome::Complete);
    controller().RewardedUnlockGift();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{kUnlocked});
    EXPECT_FALSE(prefs().HasKey("DailyRewardCalendar.0")) << "the calendar is left as it was";

    load(1);
    DailyRewardCalendar& calendar = *DailyRewardCalendar::Get(0);
    // Taking day 1 leaves nothing to claim, which claimableDay() reports as 0. The ad then moves
    // the calendar's clock on by one day, and day 2 opens.
    calendar.Claim();
    ASSERT_EQ(calendar.claimableDay(), 0);
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Daily Reward Button"));
    ads().setNextOutcome(Outcome::Complete);
    ASSERT_TRUE(click("Menu Canvas/Daily Reward/Box/Come Back/Next Day Button"));
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{kUnlocked});
    EXPECT_EQ(calendar.record().clockDays, 1);
    EXPECT_EQ(calendar.claimableDay(), 2);
}

// Events of any other network grant nothing and say nothing.
TEST_F(Controller, EventsOfAThirdNetworkAreIgnored) {
    load(1);
    ads().addNetwork(std::make_unique<StillNetwork>("third"));
    // From the house or the cards, each of these six pairs would bring a reward or a skip alert.
    // Six silent rounds show that the controller looks at the network as well as the placement.
    for (Outcome outcome : {Outcome::Complete, Outcome::Skip})
        for (const char* placement : {"Default", "ItemStore", "GameOver"}) {
            ads().setFill("third", Fill::Ready);
            ads().setNextOutcome(outcome);
            ads().ShowRewardedAd("third", placement);
            settle();
        }
    // One read covers all six rounds, as alerts() returns everything logged since its last call.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(CoinWallet::Balance(), 0);
    EXPECT_EQ(DailyRewardCalendar::Get(0)->record().clockDays, 0);
}

// The first controller lives on through every scene; copies in later scenes remove themselves,
// and each reward comes once.
TEST_F(Controller, LaterControllersRemoveThemselves) {
    load(0);
    AdController* first = AdController::instance.get();
    ASSERT_TRUE(first);
    // Scene 1 comes twice, so returning to a scene already visited is covered too.
    for (int scene : {1, 2, 1}) {
        load(scene);
        int alive = 0;
        for (auto& root : t.engine.roots())
            if (root->alive()) alive += int(root->GetComponentsInChildren<AdController>(true).size());
        // The count alone would also pass if a newcomer replaced the first controller, so the
        // pointer is compared as well.
        EXPECT_EQ(alive, 1) << "scene " << scene;
        EXPECT_EQ(AdController::instance.get(), first);
    }
    ads().setNextOutcome(Outcome::Complete);
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
    settle();
    // A second controller listening would add another alert and bring the balance to 200.
    EXPECT_EQ(alerts(), std::vector<std::string>{kGifts});
    EXPECT_EQ(CoinWallet::Balance(), 100);
}

// Leaving the menu for a mission mid-ad ends the ad: one skipped event, nothing granted.
TEST_F(Controller, ASceneChangeMidAdGivesExactlyOneEvent) {
    load(1);
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
    ASSERT_TRUE(ads().showing());
    // Well short of the 15 seconds the house video asks for, so the ad is still on screen when the
    // scene changes.
    t.seconds(4);
    playLevel(1);
    t.seconds(2);
    EXPECT_FALSE(ads().showing());
    EXPECT_FALSE(at("Ad Screen"));
    // Comparing the whole list catches a second event, which would add a second line.
    EXPECT_EQ(alerts(), std::vector<std::string>{alertLine(" Ad skipped", "No gift is rewarded. Please Watch complete ad")});
    EXPECT_EQ(CoinWallet::Balance(), 0);
    // The skipped ad was asked for gifts, not for time, so it does not cost the new mission.
    EXPECT_FALSE(MissionRecord::current().failed);
}

// Nothing loads before the player's consent; once given (in the menu), the ads load.
TEST_F(Controller, AdsLoadOnceTheConsentIsGiven) {
    // The fixture's constructor gives the consent, so it has to be withdrawn before the first
    // scene loads.
    prefs().SetInt("privacypolicy", 0);
    load(0);
    load(1);
    EXPECT_FALSE(ads().IsLoaded());
    ASSERT_TRUE(active("Menu Canvas/Privacy Panel"));
    ASSERT_TRUE(click("Menu Canvas/Privacy Panel/Box/Accept Button"));
    t.frames(1);
    EXPECT_TRUE(ads().IsLoaded());
    ASSERT_TRUE(click("Menu Canvas/Main Menu/Free Gifts Button"));
    EXPECT_EQ(ads().showingNetwork(), "house");
}

// The mission's free-gifts buttons reach the controller too.
TEST_F(Controller, TheMissionsFreeGiftsButtonsAskForAnAd) {
    for (const char* dialog : {"Canvas/LevelComplete", "Canvas/GameoverDia"}) {
        SCOPED_TRACE(dialog);
        playLevel(1);
        // Switched on by hand, so that neither a win nor a loss has to be played out to reach the
        // button.
        at(dialog)->SetActive(true);
        ASSERT_TRUE(click(std::string(dialog) + "/Panel/FreeGiftsButton"));
        EXPECT_TRUE(ads().showing());
        // Ends the ad early; settle() and alerts() then clear its event and its dialog before the
        // next level starts.
        ads().ConfirmClose();
        settle();
        alerts();
    }
}
