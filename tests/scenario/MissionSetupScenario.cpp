/*
 * Checks what a mission start makes of the saved preferences: which level, sleigh and sky are
 * loaded, and what happens when the level does not exist. Preferences are written before start()
 * or playLevel(), since the choice is made during the start, and the loops start a new mission for
 * each value. Later steps of the start, such as enabling the vehicle and recording the checkpoint,
 * are reached by running the clock.
 */
#include <climits>

#include "ScenarioFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

TEST_F(Scenario, AFreshStorePlaysTheTutorialUnderTheNightSkyWithTheFirstSleigh) {
    start();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
    EXPECT_EQ(gm().levelPath(), "Levels/Tutorial");
    ASSERT_TRUE(gm().Levels);
    EXPECT_EQ(gm().Levels->name, "Tutorial");
    EXPECT_TRUE(active("Canvas/TutorialUi"));
    EXPECT_FALSE(active("Canvas/SleighUi"));
    EXPECT_EQ(RenderSettings::get().skybox, SkyMaterial::find("Sky/Night"));
    ASSERT_TRUE(gm().Sleigh);
    EXPECT_EQ(gm().sleighPath(), "Sleighs/Female Sleigh 1");
    EXPECT_EQ(gm().Sleigh->name, "Sleigh");
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "running");
    EXPECT_EQ(MissionRecord::current().level, "Tutorial");

    // The sleigh stands at the spawn point and can be driven one second in, with the game's tuning.
    auto* vehicle = gm().Sleigh->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle);
    Object* spawn = MissionController::instance->SpawnPoint.get();
    glm::vec3 at = gm().Sleigh->transform.position();
    // Only x and z are compared; the height may differ from the spawn point's.
    EXPECT_NEAR(at.x, spawn->transform.position().x, 1e-3);
    EXPECT_NEAR(at.z, spawn->transform.position().z, 1e-3);
    EXPECT_FALSE(vehicle->enabled());
    t.seconds(1);
    EXPECT_TRUE(vehicle->enabled());
    EXPECT_EQ(gm().SleighController.get(), vehicle);
    EXPECT_FLOAT_EQ(vehicle->maxspeed, 45);
    EXPECT_FLOAT_EQ(vehicle->engineTorque, 1000);
    EXPECT_FLOAT_EQ(vehicle->minEngineRPM, 1500);
    EXPECT_FLOAT_EQ(vehicle->maxEngineRPM, 5000);
    // With the second already run this makes 2.02 s, just past the moment the start is recorded.
    t.seconds(1.02);
    EXPECT_NEAR(glm::distance(gm().checkPointPosition, gm().Sleigh->transform.position()), 0, 0.05)
        << "the start is recorded 2 s in";
}

TEST_F(Scenario, TheSkyFollowsTheSavedChoiceAndAnUnknownOneLeavesTheScenesSky) {
    struct Case {
        const char* saved;
        const char* sky;
    } cases[] = {{"Day", "Sky/Day"}, {"Night", "Sky/Night"}, {"day", "Sky/Night"}, {"Dusk", "Sky/Night"}};
    for (auto c : cases) {
        prefs().SetString("Skybox", c.saved);
        playLevel(1);
        EXPECT_EQ(RenderSettings::get().skybox, SkyMaterial::find(c.sky)) << c.saved;
    }
}

// Every sleigh the showroom can pick loads, with its body, vehicle, "Player" colliders and Santa.
TEST_F(Scenario, EachOfTheTwelveSleighsLoadsReadyToDrive) {
    // Indexes 0 to 11 are the twelve sleighs; 12 is one past the end and must still give a
    // drivable sleigh, the default one.
    for (int value = 0; value <= 12; ++value) {
        prefs().SetInt("Sleigh", value);
        playLevel(1);
        ASSERT_TRUE(gm().Sleigh) << value;
        EXPECT_EQ(gm().Sleigh->name, value < 12 ? "Sleigh" : "Sleigh Default");
        // One index is tied to its path, so a shifted or reordered list is noticed even though
        // every sleigh would still load.
        if (value == 7) {
            EXPECT_EQ(gm().sleighPath(), "Sleighs/Male Sleigh 4");
        }
        EXPECT_TRUE(gm().Sleigh->GetComponent<Rigidbody>()) << gm().sleighPath();
        EXPECT_TRUE(gm().Sleigh->GetComponent<VehicleController>()) << gm().sleighPath();
        EXPECT_TRUE(gm().Sleigh->Find("SantaSitting")) << gm().sleighPath();
        auto colliders = gm().Sleigh->GetComponentsInChildren<Collider>(true);
        EXPECT_GE(colliders.size(), 2u);
        for (Collider* c : colliders) EXPECT_EQ(c->gameObject().tag, "Player") << c->gameObject().path();
    }
    EXPECT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
}

TEST_F(Scenario, ALevelPastTheLastIsReportedOnScreenAndTheGameReturnsToTheMenu) {
    prefs().SetInt("Tutorial", 1);
    // The level started is the saved number plus one, so 5 asks for level 6, one more than there
    // are.
    prefs().SetInt("LS", 5);
    start();
    EXPECT_EQ(gm().levelPath(), "Levels/6");
    EXPECT_EQ(gm().LevelInt, 6);
    EXPECT_FALSE(gm().Levels);
    EXPECT_FALSE(gm().Sleigh) << "no sleigh without a level";
    EXPECT_TRUE(active("Canvas/Error/Label"));
    EXPECT_TRUE(active("Canvas/Error/Backdrop")) << "behind the message";
    std::string shown = label("Canvas/Error/Label");
    EXPECT_NE(shown.find("\"Levels/6\""), std::string::npos) << shown;
    EXPECT_TRUE(logged("Mission error: the level \"Levels/6\" could not be loaded"));
    EXPECT_TRUE(logged("content error: Levels/6: not found"));
    EXPECT_FALSE(active("EnvironmentStuff"));
    // 2.9 s and then 3.1 s lie on either side of the three seconds for which the message stays
    // before scene 1 replaces scene 2.
    t.seconds(2.9);
    EXPECT_EQ(t.engine.activeScene(), 2) << "the message stays a moment";
    t.seconds(0.2);
    EXPECT_EQ(t.engine.activeScene(), 1);
}

TEST_F(Scenario, DamagedLevelIndexesAreMissingLevelsToo) {
    struct Case {
        int ls;
        const char* path;
    } cases[] = {{-3, "Levels/-2"}, {INT_MAX, "Levels/2147483647"}, {INT_MIN, "Levels/-2147483647"}};
    for (auto c : cases) {
        prefs().SetInt("Tutorial", 1);
        prefs().SetInt("LS", c.ls);
        start();
        EXPECT_EQ(gm().levelPath(), c.path);
        EXPECT_TRUE(active("Canvas/Error/Label")) << c.path;
        t.seconds(3.1);
        EXPECT_EQ(t.engine.activeScene(), 1) << c.path;
    }
}

TEST_F(Scenario, AResetLiftsTheSleighAboveTheCheckpointAtRest) {
    playLevel(1);
    // The mission records its own checkpoint two seconds in; waiting past that keeps it from
    // replacing the one set by hand below.
    t.seconds(2.5);
    gm().checkPointPosition = {2, 0.5, 30};
    gm().checkPointRotation = eulerDegrees({0, 90, 0});
    Rigidbody& body = *gm().Sleigh->GetComponent<Rigidbody>();
    // A sleigh already at rest would pass the speed checks without the reset doing anything, so it
    // is set moving first.
    body.setVelocity({3, 0, 8});
    gm().OnClickButton_SleighPositionChange();
    // Three metres above the checkpoint: 0.5 + 3 = 3.5. The comparison can be exact because no
    // frame has run since the reset.
    EXPECT_EQ(gm().Sleigh->transform.position(), glm::vec3(2, 3.5, 30));
    EXPECT_FLOAT_EQ(gm().SleighController->speed, 0);
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    t.frames(1);
    // The vertical speed is left out, since a sleigh lifted off the ground begins to fall in the
    // first frame.
    EXPECT_LT(glm::length(glm::vec2(body.velocity().x, body.velocity().z)), 0.5f) << "no motion carried over";
}
