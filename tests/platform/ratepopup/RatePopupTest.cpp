/*
 * Works the rate dialog through its scene objects and buttons on a test engine, and checks when it
 * may be offered. The count of starts and the answered flag live in the engine's prefs, so tests
 * steer the popup by writing those keys. Sending a rating passes through ReviewPrompt to
 * Application, where the tests read the opened addresses with the browser launch switched off.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/Systems.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/review/ReviewPrompt.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {
struct StarDialog : ::testing::Test {
    StarDialog() {
        addSystems(t.engine);
        // Instance() is evaluated before SetInt runs, so a start that it counts is overwritten and
        // the count ends exactly at the number needed for an offer.
        t.engine.prefs().SetInt(RatePopup::startsKey, RatePopup::Instance().settings().startsBeforeOffer);
        Application::setLaunchBrowser(false);
        ReviewPrompt::setPage("https://store.test/sleigh-run/reviews");
    }
    Object* at(const std::string& path) { return t.engine.objectAt("Rate Popup/" + path); }
    // The path must lead to an existing object with a Button, as neither is checked here.
    bool tap(const std::string& path) { return at(path)->GetComponent<Button>()->Click(); }
    // The dialog may not exist at all, so the object is tested before its active state.
    bool up() { return t.engine.objectAt("Rate Popup") && t.engine.objectAt("Rate Popup")->activeSelf(); }
    int lit() {
        int n = 0;
        for (int star = 1; star <= 5; ++star) n += at("Box/Stars/Star " + std::to_string(star) + "/Lit")->activeSelf();
        return n;
    }
    TestEngine t;
};
}  // namespace

// Stars below the threshold close the dialog at once; from it on, send is offered with the
// plea to review; sending opens the store's review page. Either answer ends the offers.
TEST_F(StarDialog, TheStarsDecideWhatTheDialogOffers) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        // The previous round's answer ended the offers; clearing the flag lets the dialog be shown
        // for the next rating.
        t.engine.prefs().SetInt(RatePopup::doneKey, 0);
        RatePopup& popup = RatePopup::Instance();
        ASSERT_TRUE(popup.Show());
        ASSERT_TRUE(up());
        // Show has to undo what an earlier round left behind: after a rating at or above the
        // threshold, the send button and the plea were up.
        EXPECT_FALSE(at("Box/Send Button")->activeSelf());
        EXPECT_EQ(at("Box/Message")->GetComponent<Text>()->text, "How many stars would you give Santa's ride?");
        ASSERT_TRUE(tap("Box/Stars/Star " + std::to_string(stars)));
        // Opened addresses add up over the rounds, so sending is judged by a growth of one.
        size_t opened = Application::openedURLs().size();
        if (stars < RatePopup::Instance().settings().sendThreshold) {
            EXPECT_FALSE(up()) << "a low rating closes at once";
        } else {
            ASSERT_TRUE(up());
            EXPECT_EQ(lit(), stars);
            EXPECT_TRUE(at("Box/Send Button")->activeSelf());
            EXPECT_TRUE(at("Box/Send Button")->GetComponent<Button>()->IsInteractable());
            EXPECT_EQ(at("Box/Message")->GetComponent<Text>()->text, "Please Help others and Review on PlayStore");
            ASSERT_TRUE(tap("Box/Send Button"));
            EXPECT_FALSE(up());
            ASSERT_EQ(Application::openedURLs().size(), opened + 1);
            EXPECT_EQ(Application::openedURLs().back(), "https://store.test/sleigh-run/reviews");
        }
        EXPECT_FALSE(popup.CanShow()) << "answered";
        EXPECT_FALSE(popup.Show());
    }
}

TEST_F(StarDialog, NotNowClosesItAndItIsOfferedAgain) {
    ASSERT_TRUE(RatePopup::Instance().Show());
    ASSERT_TRUE(tap("Box/Later Button"));
    EXPECT_FALSE(up());
    // Unlike a star below the threshold or a sent rating, this button leaves the offer open.
    EXPECT_TRUE(RatePopup::Instance().CanShow());
}

TEST(ReviewPrompt, OpensTheBuildsReviewPageOrNothing) {
    TestEngine t;
    Application::setLaunchBrowser(false);
    ReviewPrompt::setPage("");
    EXPECT_FALSE(ReviewPrompt::RequestReview());
    EXPECT_TRUE(Application::openedURLs().empty());
    ReviewPrompt::setPage("javascript:alert(1)");
    EXPECT_FALSE(ReviewPrompt::RequestReview()) << "the application's address check still applies";
    ReviewPrompt::setPage("https://store.test/sleigh-run/reviews");
    EXPECT_TRUE(ReviewPrompt::RequestReview());
    // The list holds this one address, so the refused script address was not recorded either.
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://store.test/sleigh-run/reviews"});
}

// Each run counts one start; a count already at the top stays there rather than wrapping.
TEST(RatePopup, CountsAStartPerRunAndStopsAtTheTop) {
    struct Case {
        int stored;
        int after;
        bool offered;
    };
    // With 0 stored, this run makes 1 and there is no offer; with 2 stored it makes 3 and there
    // is. A stored -5 counts as 0, giving 1 and not -4.
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, true}, Case{INT_MAX - 1, INT_MAX, true},
                          Case{INT_MAX, INT_MAX, true}, Case{-5, 1, false}}) {
        SCOPED_TRACE(c.stored);
        // A new engine for each case stands for a new run of the game.
        TestEngine t;
        // Must come before the first Instance() call of the run, because that call counts the
        // start.
        t.engine.prefs().SetInt(RatePopup::startsKey, c.stored);
        EXPECT_EQ(RatePopup::Instance().CanShow(), c.offered);
        EXPECT_EQ(t.engine.prefs().GetInt(RatePopup::startsKey), c.after);
        RatePopup::Instance();  // the same run: no second count
        EXPECT_EQ(t.engine.prefs().GetInt(RatePopup::startsKey), c.after);
    }
}

