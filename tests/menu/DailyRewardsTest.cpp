/*
 * Plays the daily reward calendar and the rating buttons through the real menu scene, with the
 * calendar's date fixed by the test. Most steps are clicks on scene paths; their effect is read
 * from the shown text, the active objects, the CoinWallet balance and the stored preferences. The
 * tests go through open(), which fixes the date and the preferences before loading the scene. A
 * claim passes from the calendar to the menu, which credits the wallet, so the two can be checked
 * apart.
 */
#include "MenuTestSupport.h"
#include "menu/LevelManager.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/review/ReviewPrompt.h"
#include "platform/services/Application.h"
#include "platform/wallet/CoinWallet.h"

using namespace menu_paths;

namespace {
const std::string kPanel = kCanvas + "/Daily Reward";

struct DailyRewards : SceneTest, ::testing::Test {
    void open(const char* date) {
        // The result is dereferenced unchecked, so the date must be a valid ISO one. It is fixed
        // before the scene loads, so the menu never sees the real day.
        CalendarClock::fix(*CalendarDate::fromIso(date));
        t.engine.prefs().SetInt("privacypolicy", 1);
        load(1);
        ASSERT_TRUE(click(kMainMenu + "/Daily Reward Button"));
        ASSERT_TRUE(active(kPanel));
    }
    DailyRewardCalendar& calendar() { return *DailyRewardCalendar::Get(0); }
};
}  // namespace

// Each claim adds the day's gifts, saves the store and shows the balance.
TEST_F(DailyRewards, ClaimsAddTheirGiftsToTheBalance) {
    open("2024-12-09");
    EXPECT_TRUE(active(kMainMenu + "/Daily Reward Button/Badge")) << "a gift waits";
    EXPECT_EQ(text(kPanel + "/Box/Title"), "ADVENT CALENDAR");
    EXPECT_EQ(text(kPanel + "/Box/Status"), "Today's gift: 50 gifts");
    ASSERT_TRUE(click(kPanel + "/Box/Claim Button"));
    EXPECT_EQ(CoinWallet::Balance(), 50);
    EXPECT_EQ(text(kBalance), "50");
    EXPECT_FALSE(t.engine.prefs().HasUnsavedChanges()) << "saved at once";
    EXPECT_FALSE(click(kPanel + "/Box/Claim Button")) << "once a day";
    EXPECT_EQ(CoinWallet::Balance(), 50);
    EXPECT_TRUE(active(kPanel + "/Box/Come Back/Next Day Button"));
    EXPECT_FALSE(active(kMainMenu + "/Daily Reward Button/Badge"));

    CalendarClock::fix(*CalendarDate::fromIso("2024-12-10"));
    // One frame lets the panel notice the new date and offer its claim before the click.
    t.frames(1);
    ASSERT_TRUE(click(kPanel + "/Box/Claim Button"));
    EXPECT_EQ(CoinWallet::Balance(), 50 + 55) << "both claims count";
    EXPECT_EQ(text(kBalance), "105");
}

// While the menu is switched off nobody credits a claim, and the calendar still counts it.
TEST_F(DailyRewards, AClaimNobodyListensToIsCountedButNotCredited) {
    open("2024-11-20");
    LevelManager::instance->SetEnabled(false);
    // Claims directly on the calendar, since the menu that would react is switched off.
    calendar().Claim();
    EXPECT_EQ(CoinWallet::Balance(), 0);
    // 0 means that nothing is left to claim today.
    EXPECT_EQ(calendar().claimableDay(), 0);
    LevelManager::instance->SetEnabled(true);
    CalendarClock::fix(*CalendarDate::fromIso("2024-11-21"));
    calendar().Claim();
    // 15 belongs to day two. Had the uncredited claim not been counted, this one would pay the
    // first day's gift.
    EXPECT_EQ(CoinWallet::Balance(), 15) << "the second day of the week";
}

// With the popup's conditions unmet, asking for it shows nothing; the store's prompt is asked
// for all the same.
TEST_F(DailyRewards, TheTwoWaysToRate) {
    // Opened addresses are then only recorded, and no browser starts on the test machine.
    Application::setLaunchBrowser(false);
    ReviewPrompt::setPage("https://store.test/sleigh-run/reviews");
    open("2024-11-20");
    ASSERT_FALSE(RatePopup::Instance().CanShow()) << "the first start";
    EXPECT_FALSE(active(kCanvas + "/Quit Dialog/Box/Review Button")) << "not offered yet";
    LevelManager::instance->RequestReview();
    EXPECT_FALSE(RatePopup::Instance().visible());
    ASSERT_TRUE(active(kMainMenu + "/Rate Button"));
    ASSERT_TRUE(click(kMainMenu + "/Rate Button"));
    // The list must hold exactly one entry, so a second opening would fail as well.
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://store.test/sleigh-run/reviews"});

    // Stores just enough starts for the offer, then loads the scene again, so that the menu
    // decides afresh whether to show the review button.
    t.engine.prefs().SetInt(RatePopup::startsKey, RatePopup::Instance().settings().startsBeforeOffer);
    load(1);
    ASSERT_TRUE(active(kMainMenu + "/Quit Button"));
    ASSERT_TRUE(click(kMainMenu + "/Quit Button"));
    ASSERT_TRUE(click(kCanvas + "/Quit Dialog/Box/Review Button"));
    EXPECT_TRUE(RatePopup::Instance().visible());
    EXPECT_TRUE(t.engine.objectAt("Rate Popup")->activeSelf());
}

TEST_F(DailyRewards, ABuildWithoutAReviewPageOffersNoRateButton) {
    ReviewPrompt::setPage("");
    open("2024-11-20");
    EXPECT_FALSE(active(kMainMenu + "/Rate Button"));
    // The neighbouring buttons must stay, so hiding the rate button may not take the whole row
    // with it.
    EXPECT_TRUE(active(kMainMenu + "/Free Gifts Button"));
    EXPECT_TRUE(active(kMainMenu + "/Daily Reward Button"));
}
