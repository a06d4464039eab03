/*
 * Hands trigger events straight to an obstacle and checks when a crash resets the sleigh and when
 * it ends the mission. Each obstacle keeps its own count: the first two crashes put the sleigh
 * back above the checkpoint, the third destroys it, shows the dialog and marks the mission failed.
 * Touches by several colliders of one sleigh are a single crash until all of them have left, so
 * the order of enter and leave events matters.
 */
#include "mission/GameOver.h"
#include "mission/MissionController.h"
#include "mission/MissionFixture.h"
#include "mission/PlayerSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace {
struct Crash : MissionFixture {
    void SetUp() override {
        startLevel1();
        // The start position is recorded about two seconds in; waiting first keeps that from
        // overwriting the checkpoint chosen here.
        seconds(2.5);  // past the recorded start
        gm().checkPointPosition = {1, 2, 3};
    }
    GameOver& obstacle(const std::string& name) { return *anywhere("Level 1/" + name)->GetComponent<GameOver>(); }
    Collider& body() { return *gm().Sleigh->GetComponent<Collider>(); }
    Collider& reindeer() { return *gm().Sleigh->Find("Reindeer")->GetComponent<Collider>(); }
    void crash(GameOver& o) {
        // Held in a Ref because the third crash destroys the sleigh during the enter call; the Ref
        // then tests false and the collider is not touched again.
        Ref<Collider> c = &body();
        o.OnTriggerEnter(*c);
        if (c) o.OnTriggerExit(*c);  // a destroyed sleigh sends no leave
        frames(1);
    }
};
}  // namespace

TEST_F(Crash, TwoCrashesResetTheSleighAndTheThirdEndsTheMission) {
    GameOver& rock = obstacle("Rock");
    for (int n = 1; n <= 2; ++n) {
        // Moved far off first, so that the expected position, (1, 2, 3) raised by 3, can only come
        // from the reset.
        gm().Sleigh->transform.setPosition({0, 0, 50});
        crash(rock);
        EXPECT_EQ(rock.crashCount(), n);
        ASSERT_TRUE(gm().Sleigh);
        EXPECT_EQ(gm().Sleigh->transform.position(), glm::vec3(1, 5, 3)) << "3 units above the checkpoint";
        EXPECT_FALSE(active("Canvas/GameOver"));
    }
    crash(rock);
    EXPECT_EQ(rock.crashCount(), 0) << "the count starts again";
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_TRUE(active("Canvas/GameOver")) << "a level cannot point at the scene's dialog: the mission's is used";
    EXPECT_FALSE(active("Canvas/SleighUi"));
    EXPECT_FALSE(active("Level 1"));
    EXPECT_FALSE(MissionController::instance->timeOn);
    EXPECT_EQ(PlayerSpawner::instance->_AS->clip, AudioClip::Find("Lost"));
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "failed");
    EXPECT_EQ(MissionRecord::current().crashes, 3);
    std::string timer = label("Canvas/Timer");
    seconds(1.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(label("Canvas/Timer"), timer) << "the countdown stopped";
}

TEST_F(Crash, OneCrashIntoEachOfTwoObstaclesOnlyResets) {
    crash(obstacle("Rock"));
    crash(obstacle("Tree"));
    crash(obstacle("Rock"));
    EXPECT_TRUE(gm().Sleigh);
    EXPECT_FALSE(active("Canvas/GameOver"));
    // Three crashes in all, yet neither count reaches three, so the mission runs on.
    EXPECT_EQ(obstacle("Rock").crashCount(), 2);
    EXPECT_EQ(obstacle("Tree").crashCount(), 1);
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "running");
}

TEST_F(Crash, ASleighOfSeveralCollidersCrashesOnceNotOncePerCollider) {
    GameOver& rock = obstacle("Rock");
    rock.OnTriggerEnter(body());
    rock.OnTriggerEnter(reindeer());  // the same crash, the team's collider
    EXPECT_EQ(rock.crashCount(), 1);
    rock.OnTriggerExit(reindeer());
    rock.OnTriggerEnter(reindeer());  // still touching with the body: no new crash
    EXPECT_EQ(rock.crashCount(), 1);
    rock.OnTriggerExit(reindeer());
    rock.OnTriggerExit(body());
    // Both colliders have left by now, so this touch starts a new crash.
    rock.OnTriggerEnter(reindeer());
    EXPECT_EQ(rock.crashCount(), 2);
}

TEST_F(Crash, OthersThanThePlayerAreIgnored) {
    GameOver& rock = obstacle("Rock");
    Collider& gift = *anywhere("Level 1/Gift A")->GetComponent<Collider>();
    rock.OnTriggerEnter(gift);
    EXPECT_EQ(rock.crashCount(), 0);
}
