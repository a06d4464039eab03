/*
 * Follows the game across its scenes: start scene 0, menu scene 1 and mission scene 2. Choices
 * made in the menu travel to the mission through the preferences "LS", "Skybox" and "Tutorial", so
 * the tests click through the dialogs and then read those keys after the scene has changed. They
 * also check which objects survive a load and that coming back to the menu resets what a mission
 * may have left.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Systems.h"
#include "menu/LevelManager.h"
#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"

using namespace menu_paths;

namespace {
// From launch to the main menu: the start scene passes on by itself after its moment.
void launchToMenu(SceneTest& s) {
    // A single frame keeps the start scene active, so its own objects can be checked before it
    // passes on.
    s.load(0, 1);
    EXPECT_TRUE(s.at("Services")) << "the start scene's run-long objects";
    s.t.seconds(3);
    ASSERT_EQ(s.t.engine.activeScene(), 1);
    s.t.frames(1);
}
}  // namespace

TEST(SceneFlow, StartSceneThroughTheMenuIntoANightMissionAndBack) {
    SceneTest s;
    launchToMenu(s);
    ASSERT_TRUE(s.click(kPrivacy + "/Box/Accept Button"));
    ASSERT_TRUE(s.click(kMainMenu + "/Play Button"));
    ASSERT_TRUE(s.active(kCanvas + "/Level Selection"));
    ASSERT_TRUE(s.click(kCanvas + "/Level Selection/Box/Level 3"));
    EXPECT_EQ(s.prefInt("LS"), 2) << "the third level's 0-based number";
    ASSERT_TRUE(s.active(kCanvas + "/Time Of Day"));
    ASSERT_TRUE(s.click(kCanvas + "/Time Of Day/Box/Night Button"));

    // The click already ran a frame, and the scene change took place within it.
    EXPECT_EQ(s.t.engine.activeScene(), 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // What the mission reads when it is created.
    EXPECT_EQ(s.prefInt("LS"), 2);
    EXPECT_EQ(s.t.engine.prefs().GetString("Skybox", "?"), "Night");
    EXPECT_EQ(s.prefInt("Tutorial"), 1);
    EXPECT_EQ(s.prefInt("Sleigh"), 0);
    EXPECT_TRUE(s.at("Services")) << "lives across scene loads";
    // at() is used because it gives null for an object that is gone, where active() would throw.
    EXPECT_FALSE(s.at(kCanvas)) << "the menu went with its scene";

    s.t.engine.prefs().SetInt("Tutorial", 0);  // as a tutorial delivery leaves it, say
    s.load(1);                                   // the mission's main-menu button
    // The menu's start puts "Tutorial" back to 1, so a tutorial played earlier does not carry over
    // into the next level picked.
    EXPECT_EQ(s.prefInt("Tutorial"), 1);
    EXPECT_FALSE(s.active(kPrivacy));
    EXPECT_TRUE(s.active(kMainMenu));
    EXPECT_EQ(s.children(kAnchor), std::vector<std::string>{"Female Sleigh 1"});
}

TEST(SceneFlow, TutorialByDayFromTheMenu) {
    SceneTest s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    s.load(1);
    ASSERT_TRUE(s.click(kMainMenu + "/Tutorial Button"));
    ASSERT_TRUE(s.click(kCanvas + "/Tutorial Choice/Box/Play Button"));
    ASSERT_TRUE(s.click(kCanvas + "/Time Of Day/Box/Day Button"));
    EXPECT_EQ(s.t.engine.activeScene(), 2);
    // Going on to the mission keeps the 0 set by Play, which is how the tutorial is asked for.
    EXPECT_EQ(s.prefInt("Tutorial"), 0);
    EXPECT_EQ(s.t.engine.prefs().GetString("Skybox", "?"), "Day");
}

// Choosing to play the tutorial and then backing out of the time of day (by its button or by
// Escape) leaves no tutorial behind: the level picked next is the one that plays.
TEST(SceneFlow, BackingOutOfTheTutorialsTimeOfDayForgetsTheTutorial) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "BACK");
        SceneTest s;
        // Needed for the Escape round: the key is handled by these systems, while click() works
        // without them.
        addSystems(s.t.engine);  // the UI's keys among them
        s.t.engine.prefs().SetInt("privacypolicy", 1);
        s.load(1);
        ASSERT_TRUE(s.click(kMainMenu + "/Tutorial Button"));
        ASSERT_TRUE(s.click(kCanvas + "/Tutorial Choice/Box/Play Button"));
        ASSERT_TRUE(s.active(kCanvas + "/Time Of Day"));
        if (byKey) {
            Input::setKey(Key::Escape, true);
            s.t.frames(1);
            // The key is let go again in a frame of its own, so it does not stay down for the
            // clicks that follow.
            Input::setKey(Key::Escape, false);
            s.t.frames(1);
        } else {
            ASSERT_TRUE(s.click(kCanvas + "/Time Of Day/Box/Back Button"));
        }
        ASSERT_FALSE(s.active(kCanvas + "/Time Of Day"));
        EXPECT_EQ(s.prefInt("Tutorial"), 1);
        ASSERT_TRUE(s.click(kMainMenu + "/Play Button"));
        ASSERT_TRUE(s.click(kCanvas + "/Level Selection/Box/Level 3"));
        ASSERT_TRUE(s.click(kCanvas + "/Time Of Day/Box/Day Button"));
        // Gives the mission time to build its level before the object is looked up by name.
        s.t.frames(2);
        ASSERT_EQ(s.t.engine.activeScene(), 2);
        EXPECT_TRUE(s.at("Level 3")) << "level 3, not the tutorial";
        EXPECT_FALSE(s.at("Tutorial"));
    }
}

TEST(SceneFlow, RandomSkyIsDayOrNightFromTheSeededDraw) {
    std::set<std::string> skies;
    // Eight fixed seeds make the draw repeatable, and between them they must give both skies.
    // Comparing whole sets also fails on the fallback "?" or on any third name.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        TestEngine t;
        t.engine.random().seed(seed);
        auto* menu = t.engine.CreateObject("menu").AddComponent<LevelManager>();
        // The clock is stopped first to show that choosing a sky starts it again before the
        // mission loads.
        Time::setTimeScale(0);
        menu->RandomTime();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        t.frames(1);
        EXPECT_EQ(t.engine.activeScene(), 2);
        skies.insert(t.engine.prefs().GetString("Skybox", "?"));
    }
    EXPECT_EQ(skies, (std::set<std::string>{"Day", "Night"}));
}

TEST(SceneFlow, ATapSkipsTheStartMoment) {
    SceneTest s;
    // load() confirms that scene 0 is still active after two frames, so the change that follows
    // comes from the press.
    s.load(0, 2);
    Input::setMouseButton(0, true);
    s.t.frames(2);
    EXPECT_EQ(s.t.engine.activeScene(), 1);
}

TEST(SceneFlow, OpeningTheStartSceneAgainKeepsOneSetOfServices) {
    SceneTest s;
    s.load(0, 1);
    s.load(0, 1);
    int services = 0;
    // The comparison adds 1 for each live root named "Services"; a second set made by the second
    // load would give 2.
    for (auto& root : s.t.engine.roots()) services += root->alive() && root->name == "Services";
    EXPECT_EQ(services, 1);
}
