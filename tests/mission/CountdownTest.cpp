/*
 * Steps a loaded level through simulated time and checks the countdown by its label, the warning
 * sound, the music volume, the time scale and the dialogs. The first subtraction happens at the
 * start, so a limit of 60 reads 0:59 in the first frame and reaches zero after 59 seconds. Waits
 * such as 48.5 s end between two steps, clear of the change itself. A resume goes through
 * CountDownFunction, which subtracts one at once and replaces the countdown already running.
 */
#include "mission/MissionController.h"
#include "mission/PlayerSpawner.h"
#include "mission/MissionFixture.h"
#include "platform/audio/AudioSource.h"

namespace {
struct Countdown : MissionFixture {
    MissionController& mission() { return *MissionController::instance; }
    PlayerSpawner& spawner() { return *PlayerSpawner::instance; }
    bool warning() { return spawner()._AsTimeUp->isPlaying(); }
};
}  // namespace

TEST_F(Countdown, ReadsFiftyNineAtOnceWarnsAtTenAndStopsTimeAtZero) {
    startLevel1();
    EXPECT_EQ(label("Canvas/Timer"), "0:59");
    // 48 whole steps fit into 48.5 s: 59 - 48 = 11, one above the warning.
    seconds(48.5);
    EXPECT_EQ(label("Canvas/Timer"), "0:11");
    EXPECT_FALSE(warning());
    EXPECT_FLOAT_EQ(spawner()._AS->volume, 0.26f);

    seconds(1);
    EXPECT_EQ(label("Canvas/Timer"), "0:10");
    EXPECT_TRUE(warning());
    EXPECT_FLOAT_EQ(spawner()._AS->volume, 0.15f);

    seconds(9);
    EXPECT_EQ(label("Canvas/Timer"), "0:01");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(active("Canvas/TimeUp"));

    seconds(1);  // 59 s after the start
    EXPECT_EQ(label("Canvas/Timer"), "0:00");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(active("Canvas/TimeUp"));
    EXPECT_FALSE(active("Level 1")) << "the world is hidden behind the dialog";
    EXPECT_FALSE(active("Environment"));
    EXPECT_TRUE(active("EndingCam"));
    EXPECT_FALSE(active("Canvas/SleighUi"));
    EXPECT_FALSE(warning());
    EXPECT_FALSE(mission().timeOn);
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "timeup");

    seconds(5);
    EXPECT_EQ(label("Canvas/Timer"), "0:00");
    EXPECT_FLOAT_EQ(mission().countdownTime, 0);
}

TEST_F(Countdown, ALimitWithAFractionNeverWarnsAndEndsBelowOne) {
    startLevel1();
    // The first subtraction has already run, so 59.5 passes 10.5 and 9.5 but never 10. After 58
    // steps 1.5 is left and still reads 0:01; the next step gives 0.5, which counts as time up
    // although it is above zero.
    mission().countdownTime = 59.5f;  // as if the level had set 60.5
    seconds(58.5);
    EXPECT_EQ(label("Canvas/Timer"), "0:01");
    EXPECT_FALSE(active("Canvas/TimeUp"));
    seconds(1);
    EXPECT_TRUE(active("Canvas/TimeUp"));
    EXPECT_FALSE(warning()) << "the value never equals 10 exactly";
    EXPECT_FLOAT_EQ(spawner()._AS->volume, 0.26f);
}

TEST_F(Countdown, APauseAndResumeCostsExactlyOneSecondAndLeavesOneCountdown) {
    startLevel1();
    seconds(5.5);
    EXPECT_EQ(label("Canvas/Timer"), "0:54");

    // What the pause and resume buttons do.
    gm().HideOtherStuff();
    Time::setTimeScale(0);
    // Frames go on during the pause, but at time scale 0 no countdown step falls due.
    seconds(3);
    EXPECT_EQ(label("Canvas/Timer"), "0:54");
    Time::setTimeScale(1);
    gm().ShowOtherStuff();
    mission().CountDownFunction();
    EXPECT_EQ(label("Canvas/Timer"), "0:53") << "the new countdown subtracts at once";

    seconds(3);
    // Without the pause the same 8.5 s of play read 0:51; two countdowns would read 0:47.
    EXPECT_EQ(label("Canvas/Timer"), "0:50");
}

TEST_F(Countdown, AResumeWhileOneRunsReplacesItInsteadOfDoublingThePace) {
    startLevel1();
    mission().CountDownFunction();
    mission().CountDownFunction();
    // 59 at the start, less one for each of the two calls. Three countdowns running side by side
    // would take 12 in the next 4 s and read 0:45.
    EXPECT_EQ(label("Canvas/Timer"), "0:57");
    seconds(4);
    EXPECT_EQ(label("Canvas/Timer"), "0:53");
}

TEST_F(Countdown, GivingUpFailsOnceShowsTheDialogAndPausesTwoSecondsLater) {
    startLevel1();
    seconds(59.5);
    ASSERT_TRUE(active("Canvas/TimeUp"));
    gm().RewardedNoTime();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gm().Sleigh) << "the sleigh is removed";
    EXPECT_TRUE(active("Canvas/GameOver"));
    EXPECT_EQ(spawner()._AS->clip, AudioClip::Find("Lost"));
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "failed");
    seconds(1.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    // A second failure in the same mission does nothing.
    anywhere("Canvas/GameOver")->SetActive(false);
    // The dialog was hidden by hand so that a repeated failure would show it again, and the time
    // scale would go from 0 back to 1 as it did on the first call.
    gm().RewardedNoTime();
    EXPECT_FALSE(active("Canvas/GameOver"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(Countdown, MoreTimeAfterTimeUpWarnsAndTimesOutAgain) {
    startLevel1();
    seconds(59.5);
    ASSERT_TRUE(active("Canvas/TimeUp"));
    // What a rewarded ad for more time does.
    Time::setTimeScale(1);
    // The restart subtracts one at once, so 60 becomes 59 again; 49 steps later it is 10 and
    // warns, and after 59 steps it is 0. The time-up cleared timeOn, so it is set again before the
    // countdown restarts.
    mission().countdownTime = 60;
    mission().timeOn = true;
    gm().ShowOtherStuff();
    anywhere("Canvas/TimeUp")->SetActive(false);
    mission().CountDownFunction();
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "running");
    spawner().AudioBacktoNormal();
    seconds(49.5);
    EXPECT_TRUE(warning());
    seconds(10);
    EXPECT_TRUE(active("Canvas/TimeUp"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}
