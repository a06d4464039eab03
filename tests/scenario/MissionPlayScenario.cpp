/*
 * Plays level 1 from a fresh start in each test and checks the outcome in the mission record, the
 * wallet, the canvas and the audio sources. Apart from the autopilot run, the sleigh is placed
 * straight onto obstacles, gifts or the drop spot, and the frames run afterwards let the contact
 * be noticed. The waits matter: the sleigh can be driven after one second and its start is
 * recorded after two, so a test that needs either first lets that time pass.
 */
#include "ScenarioFixture.h"
#include "mission/Autopilot.h"
#include "mission/DeliveryTrigger.h"
#include "mission/GameOver.h"
#include "mission/VehicleAdditions.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/wallet/CoinWallet.h"

namespace {
struct Play : Scenario {
    void SetUp() override { playLevel(1); }
    Object& level(const std::string& path) { return *anywhere("Level 1/" + path); }
    // Valid only while a mission has its sleigh. After a lost or finished mission gm().Sleigh is
    // empty, so the tests ask that pointer directly there.
    Object& sleigh() { return *gm().Sleigh; }
    // Puts the sleigh (at rest) where `target` stands, as if it had driven there.
    void driveInto(Object& target, glm::vec3 offset = {0, 0.3f, 0}) {
        glm::vec3 p = target.transform.position() + offset;
        // The height is offset.y alone, not added to the target's own, so a target standing above
        // the road still gets the sleigh at road level, 0.3 by default.
        sleigh().transform.setPositionAndRotation({p.x, offset.y, p.z}, target.transform.rotation());
        sleigh().GetComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    }
    std::string timer() { return label("Canvas/TimerPanel/Timer"); }
    PlayerSpawner& spawner() { return *PlayerSpawner::instance; }
};
}  // namespace

TEST_F(Play, TheCountdownWarnsAtTenAndStopsTheWorldAtZero) {
    MissionController::instance->countdownTime = 59;  // a one-minute limit, one step in
    // Setting the field does not redraw the label, which keeps 1:59 from the start until the next
    // step takes 59 to 58.
    EXPECT_EQ(timer(), "1:59");
    t.seconds(1);
    EXPECT_EQ(timer(), "0:58");
    t.seconds(48);
    EXPECT_EQ(timer(), "0:10");
    // The warning begins exactly at 0:10: the time-up source plays while the other source is down
    // at 0.15.
    EXPECT_TRUE(spawner()._AsTimeUp->isPlaying());
    EXPECT_FLOAT_EQ(spawner()._AS->volume, 0.15f);
    t.seconds(10);
    EXPECT_EQ(timer(), "0:00");
    EXPECT_TRUE(active("Canvas/TimeFinishedDialogueBox"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(active("Level 1"));
    EXPECT_FALSE(spawner()._AsTimeUp->isPlaying());
    glm::vec3 frozen = sleigh().transform.position();
    t.seconds(2);
    // Exact equality is meant: at time scale 0 not even a small physics drift is allowed.
    EXPECT_EQ(sleigh().transform.position(), frozen) << "time stands still behind the dialog";
    EXPECT_EQ(timer(), "0:00");

    // Giving up fails the mission.
    Object& giveUp = *anywhere("Canvas/TimeFinishedDialogueBox/Panel/GiveUpButton");
    giveUp.GetComponent<Button>()->Click();
    EXPECT_TRUE(active("Canvas/GameoverDia"));
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "failed");
}

TEST_F(Play, OnePauseAndResumeCostsOneSecondAndLeavesOneCountdown) {
    // Half a second past the fourth step (1:59 to 1:55), so the label is not read at the moment it
    // changes.
    t.seconds(4.5);
    EXPECT_EQ(timer(), "1:55");
    gm().HideOtherStuff();
    Time::setTimeScale(0);
    t.seconds(5);
    Time::setTimeScale(1);
    gm().ShowOtherStuff();
    // Restarting the countdown takes a step at once, which is the second the pause costs: 1:55
    // becomes 1:54 with no time run.
    MissionController::instance->CountDownFunction();
    EXPECT_EQ(timer(), "1:54");
    // A countdown left over from before the pause would step alongside the new one, and ten
    // seconds would take about twenty off the label instead of ten.
    t.seconds(10);
    EXPECT_EQ(timer(), "1:44") << "one step a second, as before the pause";
}

TEST_F(Play, ThreeCrashesIntoOneObstacleEndTheMission) {
    // Past the two seconds after which the start is recorded, so there is a checkpoint to put the
    // sleigh back to.
    t.seconds(2.5);
    Object& rock = level("Obstacles/Rock 1");
    // This count belongs to the one obstacle, while MissionRecord counts the crashes of the whole
    // mission.
    GameOver& rule = *rock.GetComponent<GameOver>();
    for (int n = 1; n <= 2; ++n) {
        driveInto(rock);
        t.frames(2);
        EXPECT_EQ(rule.crashCount(), n) << "one crash for a sleigh of several colliders";
        ASSERT_TRUE(gm().Sleigh);
        EXPECT_GT(glm::distance(sleigh().transform.position(), rock.transform.position()), 20.0f) << "put back";
        t.seconds(1);
    }
    driveInto(rock);
    t.frames(2);
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_TRUE(active("Canvas/GameoverDia"));
    EXPECT_FALSE(active("Canvas/SleighUi"));
    EXPECT_EQ(spawner()._AS->clip, AudioClip::Find("Lost"));
    EXPECT_EQ(MissionRecord::current().crashes, 3);
    t.seconds(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(Play, OneCrashIntoEachOfTwoObstaclesOnlyPutsTheSleighBack) {
    t.seconds(2.5);
    // Three crashes in all, but two on Rock 1 and one on Snowman 2: no single obstacle reaches
    // three, so the mission goes on although the record says 3.
    for (const char* name : {"Obstacles/Rock 1", "Obstacles/Snowman 2", "Obstacles/Rock 1"}) {
        driveInto(level(name));
        t.seconds(1);
    }
    EXPECT_TRUE(gm().Sleigh);
    EXPECT_FALSE(active("Canvas/GameoverDia"));
    EXPECT_EQ(MissionRecord::current().crashes, 3);
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "running");
}

TEST_F(Play, TwoGiftsCountTwoInTheMissionAndTwoMoreInTheWallet) {
    int before = CoinWallet::Balance();
    t.seconds(1.5);
    Object& first = level("Gifts/Gift 2");
    // Copied before the pickup, because the gift is gone two frames later and the reference must
    // not be used then.
    glm::vec3 at = first.transform.position();
    driveInto(first, {0, 0.3f, 0});
    t.frames(2);
    EXPECT_EQ(anywhere("Level 1/Gifts/Gift 2"), nullptr);
    Object* sparkle = anywhere("GiftParticle");
    EXPECT_NEAR(glm::distance(sparkle->transform.position(), at), 0, 1e-3);
    EXPECT_TRUE(sparkle->GetComponent<ParticleSystem>()->isPlaying());
    driveInto(level("Gifts/Gift 3"));
    t.frames(2);
    EXPECT_EQ(spawner().GiftperMissionCount, 2) << "the gift's trigger and the sleigh's collector both saw each gift";
    // The balance carries over between missions, so only the difference from the start is checked.
    EXPECT_EQ(CoinWallet::Balance(), before + 2);
    EXPECT_EQ(label("Canvas/GiftPanel/GiftCountPerMission"), "2");
    EXPECT_EQ(label("Canvas/GiftPanel/GiftCountTotal"), std::to_string(before + 2));
    EXPECT_EQ(spawner()._AS1->clip, AudioClip::Find("Gift"));
    EXPECT_TRUE(spawner()._AS1->isPlaying());
}

TEST_F(Play, ADeliveryShowsTheDialogAfterTheTimelineAndPausesTwoRealSecondsLater) {
    t.seconds(3);
    std::string left = timer();
    Object& spot = level("DropSpot/Trigger");
    auto& director = *level("DropSpot/Victory").GetComponent<PlayableDirector>();
    double length = director.duration();
    // The waits below are counted from this length, so the timeline must be long enough to look at
    // the scene before it ends.
    ASSERT_GE(length, 3.0);
    driveInto(spot);
    t.frames(2);
    ASSERT_FALSE(DeliveryTrigger::Instance->armed());
    EXPECT_TRUE(director.isPlaying());
    EXPECT_TRUE(active("Level 1/DropSpot/SantaStanding"));
    EXPECT_FALSE(active("Sleigh/SantaSitting")) << "Santa gets off the sleigh in use";
    EXPECT_FALSE(active("Level 1/DropSpot/Marker"));
    EXPECT_FALSE(active("SleighCAM"));
    EXPECT_TRUE(active("Level 1/Cinema/Bars"));
    auto* vehicle = sleigh().GetComponent<VehicleController>();
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_EQ(VehicleAdditions::instance.get(), vehicle);

    // Halted: the pedal no longer moves it.
    glm::vec3 stopped = sleigh().transform.position();
    Input::setKey(Key::Up, true);
    // Stops just short of the timeline's end, and the 0.3 s further down steps just past it, so
    // the dialog is pinned to the end itself.
    t.seconds(length - 0.2);
    Input::setKey(Key::Up, false);
    EXPECT_LT(glm::distance(sleigh().transform.position(), stopped), 0.05f);
    EXPECT_FALSE(active("Canvas/LevelComplete"));

    t.seconds(0.3);
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_EQ(spawner()._AS->clip, AudioClip::Find("Win"));
    EXPECT_EQ(timer(), left) << "the time left stays on the label";
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "delivered");
    // About 0.1 + 1.8 = 1.9 s after the dialog the world still runs; 0.2 s later, at about 2.1 s,
    // it has stopped.
    t.seconds(1.8);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    t.seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(prefs().GetInt("Tutorial", -1), 1);
}

TEST_F(Play, TheAutopilotDeliversOnLevelOneWithinTheTimeLimit) {
    addAutopilot(t.engine);
    // The countdown has already taken its first step when the level starts, so 1 is added to get
    // the full limit: 119 left gives 120 passes of one second.
    float limit = MissionController::instance->countdownTime + 1;
    for (int s = 0; s < limit && !MissionRecord::current().delivered; ++s) t.seconds(1);
    ASSERT_EQ(MissionStatus(MissionRecord::current()), "delivered") << MissionResultLine();
    EXPECT_GT(MissionRecord::current().timeLeft, 0);
    EXPECT_GE(MissionRecord::current().gifts, 10) << MissionResultLine();
    t.seconds(8);
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    std::string line = MissionResultLine();
    // rfind with position 0 matches only at the very start, so this checks the line's prefix and
    // leaves the time and counts free.
    EXPECT_EQ(line.rfind("result: delivered level=1 time_left=", 0), 0u) << line;
}
