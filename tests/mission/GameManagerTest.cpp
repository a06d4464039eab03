/*
 * Loads the mission scene with chosen stored values and checks what the setup makes of them: which
 * level, which sleigh template, which panel and where the sleigh stands. The level and the sleigh
 * are settled at load, while hiding and showing the panels reads the tutorial value anew on each
 * call. A sleigh that cannot be loaded leads to an error label and then back to scene 1.
 */
#include "mission/MissionFixture.h"
#include "mission/PlayerSpawner.h"

namespace {
struct Setup : MissionFixture {
    // The values go into the store before LoadScene because the mission picks its level and sleigh
    // from them as it starts.
    void play(int tutorial, int ls, int sleigh) {
        engine.prefs().SetInt("Tutorial", tutorial);
        engine.prefs().SetInt("LS", ls);
        engine.prefs().SetInt("Sleigh", sleigh);
        engine.LoadScene(2);
        frames(1);
    }
};
}  // namespace

TEST_F(Setup, ANumberedLevelShowsTheDrivingPanelAndPutsTheSleighAtTheSpawnPoint) {
    play(1, 0, 0);
    EXPECT_EQ(gm().LevelInt, 1);
    EXPECT_EQ(gm().levelPath(), "Levels/1");
    ASSERT_TRUE(gm().Levels);
    EXPECT_EQ(gm().Levels->name, "Level 1");
    EXPECT_TRUE(active("Canvas/SleighUi"));
    EXPECT_FALSE(active("Canvas/TutorialUi"));
    ASSERT_TRUE(gm().Sleigh);
    EXPECT_EQ(gm().Sleigh->name, "Sleigh");
    EXPECT_EQ(gm().Sleigh->transform.position(), glm::vec3(5, 0, 20));
    EXPECT_EQ(PlayerSpawner::instance->_Player.get(), gm().Sleigh.get());
}

TEST_F(Setup, OutOfRangeSleighValuesFallBackToTheDefaultSleigh) {
    // The valid values are 0 to 11, so these are the first ones outside at either end.
    for (int value : {12, -1}) {
        play(1, 0, value);
        ASSERT_TRUE(gm().Sleigh) << value;
        EXPECT_EQ(gm().Sleigh->name, "Sleigh Default") << value;
    }
    play(1, 0, 7);
    EXPECT_EQ(gm().Sleigh->name, "Sleigh");
    // Values 0 and 7 both give the object name "Sleigh", so a child object has to tell which
    // template was used.
    EXPECT_NE(gm().Sleigh->Find("Team M"), nullptr) << "the Male Sleigh 4 template";
}

TEST_F(Setup, TheStartIsRecordedTwoSecondsInFromWhereverTheSleighStands) {
    play(1, 0, 0);
    seconds(1.5);
    gm().Sleigh->transform.setPosition({7, 0, 7});
    EXPECT_EQ(gm().checkPointPosition, glm::vec3(0));
    seconds(0.6);
    EXPECT_EQ(gm().checkPointPosition, glm::vec3(7, 0, 7));
}

TEST_F(Setup, AResetBeforeTheStartIsRecordedGoesBackToTheSpawnPoint) {
    play(1, 0, 0);
    gm().Sleigh->transform.setPosition({0, 0, 50});
    gm().OnClickButton_SleighPositionChange();
    // No start is recorded yet and checkPointPosition still holds zero; using it would give (0, 3,
    // 0). The spawn point (5, 0, 20) raised by 3 is expected instead.
    EXPECT_EQ(gm().Sleigh->transform.position(), glm::vec3(5, 3, 20));
}

TEST_F(Setup, HideAndShowPickThePanelFromTheTutorialValueOfThatMoment) {
    play(0, 0, 0);
    EXPECT_TRUE(active("Canvas/TutorialUi"));
    gm().HideOtherStuff();
    EXPECT_FALSE(active("Canvas/TutorialUi"));
    gm().ShowOtherStuff();
    EXPECT_TRUE(active("Canvas/TutorialUi"));
    EXPECT_EQ(Log::lines().back(), "oh nooo");

    engine.prefs().SetInt("Tutorial", 1);  // as after a delivery in the tutorial
    // With 1 stored, hiding acts on the driving panel, so the tutorial panel shown earlier stays
    // on.
    gm().HideOtherStuff();
    EXPECT_TRUE(active("Canvas/TutorialUi"));
    EXPECT_FALSE(active("Canvas/SleighUi"));
    gm().ShowOtherStuff();
    EXPECT_TRUE(active("Canvas/SleighUi"));
}

TEST_F(Setup, AMissingSleighIsReportedAndTheMissionReturnsToTheMenu) {
    play(1, 0, 8);  // the fixture has no White Sleigh 1
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_TRUE(active("Canvas/Error/Label"));
    EXPECT_NE(label("Canvas/Error/Label").find("Sleighs/White Sleigh 1"), std::string::npos);
    EXPECT_FALSE(active("Level 1")) << "the mission does not run";
    bool logged = false;
    for (auto& line : Log::lines()) logged |= line.find("Mission error: the sleigh \"Sleighs/White Sleigh 1\"") == 0;
    EXPECT_TRUE(logged);
    seconds(3.1);
    EXPECT_EQ(engine.activeScene(), 1);
}
