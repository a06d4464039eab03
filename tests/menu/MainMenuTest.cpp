/*
 * Runs the main menu without a display and checks what a player would see and what ends up stored.
 * The scene tests load scene 1 through SceneTest, press buttons by path, then read object states,
 * texts and preferences. The statue tests instead put one LevelManager on a bare anchor, so the
 * pair-to-statue rule is checked apart from the scene. Stored values have to be in place before
 * the load or the first frame, because the menu's start reads them and acts on them there.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "menu/LevelManager.h"
#include "menu/MenuTestSupport.h"
#include "menu/PrivacyPolicy.h"
#include "menu/StatueTable.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestFiles.h"
#include "platform/services/Application.h"
#include "platform/wallet/CoinWallet.h"

using namespace menu_paths;

// prefInt answers -999 for a missing key, so each 0 or 1 below proves that the menu's start wrote
// the key and did not merely leave it absent.
TEST(MainMenu, FreshStoreStartsBehindTheConsentPanel) {
    SceneTest s;
    s.load(1);
    EXPECT_EQ(s.prefInt("CurrentDeerCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("Sleigh"), 0);
    EXPECT_EQ(s.prefInt("LS"), 0);
    EXPECT_EQ(s.prefInt("Tutorial"), 1);
    EXPECT_EQ(s.prefInt("privacypolicy"), 0);
    EXPECT_EQ(s.children(kAnchor), std::vector<std::string>{"Female Sleigh 1"});
    EXPECT_TRUE(s.active(kPrivacy));
    EXPECT_FALSE(s.active(kMainMenu));
    EXPECT_EQ(s.text(kBalance), "0");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The text after << is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(s.t.engine.content().errors().empty()) << s.t.engine.content().errors().front();
}

TEST(MainMenu, AcceptingClosesThePanelForGood) {
    SceneTest s;
    s.load(1);
    // Reading comes before accepting on purpose: opening and closing the document must leave both
    // the stored 0 and the panel as they were.
    ASSERT_TRUE(s.click(kPrivacy + "/Box/Read Button"));
    EXPECT_TRUE(s.active(kPolicyDocument));
    EXPECT_EQ(s.prefInt("privacypolicy"), 0) << "reading the policy is not accepting it";
    EXPECT_TRUE(s.active(kPrivacy));
    ASSERT_TRUE(s.click(kPolicyDocument + "/Box/Close Button"));
    EXPECT_FALSE(s.active(kPolicyDocument));
    EXPECT_TRUE(s.active(kPrivacy)) << "back on the consent panel";

    ASSERT_TRUE(s.click(kPrivacy + "/Box/Accept Button"));
    EXPECT_EQ(s.prefInt("privacypolicy"), 1);
    EXPECT_FALSE(s.active(kPrivacy));
    EXPECT_TRUE(s.active(kMainMenu));

    // The second load runs on the same engine and preferences, so the 1 written by Accept is what
    // keeps the panel closed.
    s.load(1);  // back from a mission
    EXPECT_EQ(s.prefInt("privacypolicy"), 1);
    EXPECT_FALSE(s.active(kPrivacy));
    EXPECT_TRUE(s.active(kMainMenu));
}

TEST(MainMenu, ShowsTheStoredBalanceAndStartsTheTimeAgain) {
    SceneTest s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    // Coins are added and the clock is stopped before the load, so the shown "1234" and the scale
    // of 1 both have to come from the menu's own start.
    CoinWallet::Add(1234);
    Time::setTimeScale(0);
    s.load(1);
    EXPECT_EQ(s.text(kBalance), "1234");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(s.active(kMainMenu));
}

TEST(MainMenu, QuitDialogPausesAndResumes) {
    SceneTest s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    s.load(1);
    ASSERT_TRUE(s.click(kMainMenu + "/Quit Button"));
    EXPECT_TRUE(s.active(kCanvas + "/Quit Dialog"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // "No" is tried first because it has to give the menu back in a usable state: the dialog gone,
    // the clock at 1 and no quit requested. The second round then reopens the dialog from that
    // state.
    ASSERT_TRUE(s.click(kCanvas + "/Quit Dialog/Box/No Button"));
    EXPECT_FALSE(s.active(kCanvas + "/Quit Dialog"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.t.engine.quitRequested());

    ASSERT_TRUE(s.click(kMainMenu + "/Quit Button"));
    ASSERT_TRUE(s.click(kCanvas + "/Quit Dialog/Box/Yes Button"));
    EXPECT_TRUE(s.t.engine.quitRequested());
}

// The build's web pages: with none (the default build), the policy shipped in the game is shown
// and the more-games button is hidden; with pages, the buttons open them.
TEST(MainMenu, LinksFollowTheBuildsAddresses) {
    struct Case {
        std::string privacy, moreGames;
    };
    // The two page addresses are static members of LevelManager, so a changed value would carry
    // over into later tests. The initialisers copy the current values when the guard is built, and
    // the destructor puts them back even when an ASSERT leaves the test early.
    struct Restore {
        std::string privacy = LevelManager::privacyPolicyPage, moreGames = LevelManager::moreGamesPage;
        ~Restore() {
            LevelManager::privacyPolicyPage = privacy;
            LevelManager::moreGamesPage = moreGames;
        }
    } restore;
    for (const Case& c : {Case{"", ""}, Case{"https://sleigh.test/privacy", "https://sleigh.test/games"}}) {
        LevelManager::privacyPolicyPage = c.privacy;
        LevelManager::moreGamesPage = c.moreGames;
        // A new scene is built for each case after the addresses are set, so the menu starts with
        // them in place.
        SceneTest s;
        s.t.engine.prefs().SetInt("privacypolicy", 1);
        s.load(1);
        // The list of opened pages is reached through a static call and may already hold entries,
        // so the check compares its length before and after the click and does not expect it to be
        // empty.
        const size_t opened = Application::openedURLs().size();
        EXPECT_EQ(s.active(kMainMenu + "/More Games Button"), !c.moreGames.empty()) << c.moreGames;
        ASSERT_TRUE(s.click(kMainMenu + "/Privacy Button"));
        EXPECT_EQ(s.active(kPolicyDocument), c.privacy.empty()) << c.privacy;
        if (c.privacy.empty()) {
            EXPECT_EQ(Application::openedURLs().size(), opened) << "nothing leaves the game";
            EXPECT_NE(s.text(kPolicyDocument + "/Box/Policy").find("prefs.sqlite"), std::string::npos);
            // Without addresses the more-games button is hidden and a click on it would return
            // false, so the rest applies to the second case alone.
            continue;
        }
        EXPECT_EQ(Application::openedURLs().back(), c.privacy);
        ASSERT_TRUE(s.click(kMainMenu + "/More Games Button"));
        EXPECT_EQ(Application::openedURLs().back(), c.moreGames);
    }
}

TEST(MainMenu, ConsentStartNeverChangesAStoredValue) {
    TestEngine t;
    t.engine.prefs().SetInt("privacypolicy", 1);
    // The component stands on a bare object with no panel wired to it, so what is tested is just
    // its handling of the key during the first frame.
    t.engine.CreateObject("consent").AddComponent<PrivacyPolicy>();
    t.frames(1);
    EXPECT_EQ(t.engine.prefs().GetInt("privacypolicy", -1), 1);
}

TEST(MainMenu, ConsentStartCreatesTheKeyWhenAbsent) {
    TestEngine t;
    t.engine.CreateObject("consent").AddComponent<PrivacyPolicy>();
    t.frames(1);
    ASSERT_TRUE(t.engine.prefs().HasKey("privacypolicy"));
    // The fallback of -1 differs from both meaningful values, 0 and 1, so a missing key cannot
    // pass for a stored answer.
    EXPECT_EQ(t.engine.prefs().GetInt("privacypolicy", -1), 0);
}

// ---- the statue of the chosen pair -----------------------------------------------------------

// A LevelManager on its own: the anchor and the balance text, nothing else.
struct StatueFixture {
    // The engine owns the objects, and the two pointers below merely refer to them, so they are
    // good for as long as this member lives.
    TestEngine t;
    LevelManager* menu = nullptr;
    Object* anchor = nullptr;

    StatueFixture() {
        auto& o = t.engine.CreateObject("menu");
        anchor = &t.engine.CreateObject("anchor");
        menu = o.AddComponent<LevelManager>();
        menu->Sleighwithdeer = anchor;
        menu->TotalCoinsText = t.engine.CreateObject("coins").AddComponent<Text>();
    }
    // Call it before the first frame: the statue is built during that frame from these three keys.
    // The last argument goes into "Sleigh", the value that survives when the pair is out of range.
    void store(int reindeer, int sleigh, int previous) {
        auto& p = t.engine.prefs();
        p.SetInt("CurrentDeerCharacterIndex", reindeer);
        p.SetInt("CurrentCharacterIndex", sleigh);
        p.SetInt("Sleigh", previous);
    }
    // Children that are no longer alive are passed over, so the list holds what still stands on
    // the anchor, in child order.
    std::vector<std::string> statues() const {
        std::vector<std::string> names;
        for (auto& c : anchor->children())
            if (c->alive()) names.push_back(c->name);
        return names;
    }
};

struct StatueCase {
    int reindeer, sleigh, previous;
    // For a pair in range this is 4 * reindeer + sleigh, so reindeer 2 with sleigh 3 gives 11.
    // Otherwise it equals the previous value.
    int expectedSleigh;
    const char* statue;
};

class StatueTable : public ::testing::TestWithParam<StatueCase> {};

TEST_P(StatueTable, FirstFrameShowsTheStatueOfTheStoredPair) {
    const StatueCase& c = GetParam();
    StatueFixture f;
    f.store(c.reindeer, c.sleigh, c.previous);
    f.t.frames(1);
    // The fallback is -99 because -1 is itself an expected value in one of the cases.
    EXPECT_EQ(f.t.engine.prefs().GetInt("Sleigh", -99), c.expectedSleigh);
    EXPECT_EQ(f.statues(), std::vector<std::string>{c.statue});
    // The path table must agree with what was built, also for numbers outside it: 12 and -1 both
    // give the path of "Female Sleigh 1".
    EXPECT_EQ(StatuePathFor(c.expectedSleigh), std::string("Sleighs Statues/") + c.statue);
}

// In each case the previous value differs from the expected one (7 before an expected 0, and 0
// before all the others), so a "Sleigh" left untouched would fail.
INSTANTIATE_TEST_SUITE_P(
    EveryPair, StatueTable,
    ::testing::Values(StatueCase{0, 0, 7, 0, "Female Sleigh 1"}, StatueCase{0, 1, 0, 1, "Female Sleigh 2"},
                      StatueCase{0, 2, 0, 2, "Female Sleigh 3"}, StatueCase{0, 3, 0, 3, "Female Sleigh 4"},
                      StatueCase{1, 0, 0, 4, "Male Sleigh 1"}, StatueCase{1, 1, 0, 5, "Male Sleigh 2"},
                      StatueCase{1, 2, 0, 6, "Male Sleigh 3"}, StatueCase{1, 3, 0, 7, "Male Sleigh 4"},
                      StatueCase{2, 0, 0, 8, "White Sleigh 1"}, StatueCase{2, 1, 0, 9, "White Sleigh 2"},
                      StatueCase{2, 2, 0, 10, "White Sleigh 3"}, StatueCase{2, 3, 0, 11, "White Sleigh 4"}));

// A pair outside the ranges keeps the previous "Sleigh", and the statue follows that value;
// a "Sleigh" outside 1..11 shows the first statue.
INSTANTIATE_TEST_SUITE_P(
    PairsOutOfRange, StatueTable,
    ::testing::Values(StatueCase{3, 1, 6, 6, "Male Sleigh 3"}, StatueCase{0, 4, 9, 9, "White Sleigh 2"},
                      StatueCase{1, -1, 5, 5, "Male Sleigh 2"}, StatueCase{-1, 0, 11, 11, "White Sleigh 4"},
                      StatueCase{3, 0, 12, 12, "Female Sleigh 1"}, StatueCase{3, 0, -1, -1, "Female Sleigh 1"}));

TEST(Statue, MissingIndicesAreCreatedWithZero) {
    StatueFixture f;
    // Called directly, before any frame has run, so the three keys come from this method and not
    // from the component's start.
    f.menu->ActivatedDeerNSleigh();
    EXPECT_EQ(f.t.engine.prefs().GetInt("CurrentDeerCharacterIndex", -1), 0);
    EXPECT_EQ(f.t.engine.prefs().GetInt("CurrentCharacterIndex", -1), 0);
    EXPECT_EQ(f.t.engine.prefs().GetInt("Sleigh", -1), 0);
}

TEST(Statue, SecondCallWithoutDeletingLeavesTwoStatues) {
    StatueFixture f;
    f.store(1, 2, 0);
    f.t.frames(1);
    // Building adds a statue without clearing the anchor; removing the old one is the caller's
    // task.
    f.menu->SleighForMainMenu();
    EXPECT_EQ(f.statues(), (std::vector<std::string>{"Male Sleigh 3", "Male Sleigh 3"}));

    // One call removes one statue: of the two standing here, one is left after the next frame.
    f.menu->DeleteOldSleigh();
    f.t.frames(1);
    EXPECT_EQ(f.statues().size(), 1u);
    // Just the sleigh index changes, while "Sleigh" still holds 6 from the first build. The
    // rebuild therefore has to work out 4 * 1 + 0 = 4 again, which is "Male Sleigh 1".
    f.t.engine.prefs().SetInt("CurrentCharacterIndex", 0);
    f.menu->DeleteOldSleigh();
    f.menu->SleighForMainMenu();
    f.t.frames(1);
    EXPECT_EQ(f.statues(), std::vector<std::string>{"Male Sleigh 1"});
}

TEST(Statue, DeletingFromAnEmptyAnchorDoesNothing) {
    StatueFixture f;
    f.t.frames(1);
    ASSERT_EQ(f.statues().size(), 1u);
    f.menu->DeleteOldSleigh();
    f.t.frames(1);
    EXPECT_TRUE(f.statues().empty());
    // The anchor is already empty here, so this second call must find no child and still return
    // normally.
    f.menu->DeleteOldSleigh();
    f.t.frames(1);
    EXPECT_TRUE(f.statues().empty());
}

// ---- tutorial choice -------------------------------------------------------------------------

TEST(TutorialChoice, PlayingDoesNotSaveSkippingDoes) {
    // Declared outside the inner block so that the directory outlives the scene and the preference
    // store that has its file open.
    PrefTestDir dir;
    std::string file = dir.file();
    {
        SceneTest s(file);
        s.t.engine.prefs().SetInt("privacypolicy", 1);
        s.load(1);
        s.t.engine.prefs().Save();  // "Tutorial" 1 from the menu's start is on disk

        ASSERT_TRUE(s.click(kMainMenu + "/Tutorial Button"));
        ASSERT_TRUE(s.active(kCanvas + "/Tutorial Choice"));
        ASSERT_TRUE(s.click(kCanvas + "/Tutorial Choice/Box/Play Button"));
        EXPECT_EQ(s.prefInt("Tutorial"), 0);
        EXPECT_FALSE(s.active(kCanvas + "/Tutorial Choice"));
        EXPECT_TRUE(s.active(kCanvas + "/Time Of Day")) << "the sky is chosen next";
        // A second PrefStore on the same file sees what has reached the disk, while prefInt reads
        // the running game's values. Here they differ: 0 in memory, 1 on disk.
        EXPECT_EQ(PrefStore(file).GetInt("Tutorial", -1), 1) << "playing the tutorial is not saved at once";

        // The 0 is written out first, so the 1 found on disk at the end must have been saved after
        // this point.
        s.t.engine.prefs().Save();
        ASSERT_EQ(PrefStore(file).GetInt("Tutorial", -1), 0);
        ASSERT_TRUE(s.click(kCanvas + "/Time Of Day/Box/Back Button"));
        ASSERT_TRUE(s.click(kMainMenu + "/Tutorial Button"));
        ASSERT_TRUE(s.click(kCanvas + "/Tutorial Choice/Box/Skip Button"));
        EXPECT_EQ(s.prefInt("Tutorial"), 1);
        EXPECT_EQ(PrefStore(file).GetInt("Tutorial", -1), 1) << "skipping is saved at once";
    }
}
