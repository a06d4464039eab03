/*
 * Follows a delivery from the sleigh's touch to the final pause and checks what each stage shows,
 * hides and stores. The touch itself stops the countdown, marks the mission delivered, saves the
 * bests and starts the timeline. The dialog and the removal of the sleigh follow when the timeline
 * ends, and time stops shortly after. A second trigger type takes a similar path but uses its own
 * camera and leaves the environment and the cover in place.
 */
#include "mission/DeliveryTrigger.h"
#include "mission/DeliveryTriggerNew.h"
#include "mission/MissionController.h"
#include "mission/MissionFixture.h"
#include "mission/PlayerSpawner.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace {
struct Delivery : MissionFixture {
    void SetUp() override { startLevel1(); }
    DeliveryTrigger& drop() { return *anywhere("Level 1/House/DropSpot")->GetComponent<DeliveryTrigger>(); }
    Collider& sleigh() { return *gm().Sleigh->GetComponent<Collider>(); }
};
}  // namespace

TEST_F(Delivery, ShowsTheDialogAfterTheTimelineAndPausesTwoRealSecondsLater) {
    // Three steps run in 3.5 s, so the touch freezes the label at 59 - 3 = 56.
    seconds(3.5);
    EXPECT_FALSE(active("Level 1/House/Victory")) << "the timeline waits, switched off";
    EXPECT_EQ(DeliveryTrigger::Instance.get(), &drop());
    drop().OnTriggerEnter(sleigh());
    EXPECT_TRUE(active("Level 1/Cover"));
    EXPECT_FALSE(active("SleighCam"));
    EXPECT_FALSE(active("Level 1/House/Marker"));
    EXPECT_TRUE(active("Level 1/House/SantaStanding"));
    EXPECT_TRUE(anywhere("Level 1/House/Victory")->GetComponent<PlayableDirector>()->isPlaying());
    EXPECT_FALSE(MissionController::instance->timeOn);
    EXPECT_EQ(MissionStatus(MissionRecord::current()), "delivered");
    EXPECT_EQ(label("Canvas/Timer"), "0:56");

    // The checks at 4.9 s and 5.1 s lie on either side of the timeline's end, so a dialog shown
    // early or late fails.
    seconds(4.9);
    EXPECT_FALSE(active("Canvas/LevelComplete"));
    EXPECT_TRUE(gm().Sleigh);
    seconds(0.2);  // the timeline's 5 s have run
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_EQ(anywhere("Level 1/Cover"), nullptr);
    EXPECT_FALSE(active("Level 1/House/Victory"));
    EXPECT_TRUE(active("EndingCam"));
    EXPECT_FALSE(active("Environment"));
    AudioSource& music = *PlayerSpawner::instance->_AS;
    EXPECT_EQ(music.clip, AudioClip::Find("Win"));
    EXPECT_FALSE(music.loop);
    EXPECT_EQ(label("Canvas/Timer"), "0:56") << "the time left stays on the label";

    // About 0.1 s has passed since the dialog appeared, so these two waits end near 1.9 s and 2.1
    // s, around the two-second pause.
    seconds(1.8);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(Delivery, FiresOnceAndOnlyForThePlayer) {
    Collider& gift = *anywhere("Level 1/Gift A")->GetComponent<Collider>();
    drop().OnTriggerEnter(gift);
    EXPECT_TRUE(drop().armed());
    drop().OnTriggerEnter(sleigh());
    EXPECT_FALSE(drop().armed());
    // The first entry hid the marker. Showing it by hand lets a repeated delivery give itself away
    // by hiding it again.
    anywhere("Level 1/House/Marker")->SetActive(true);
    drop().OnTriggerEnter(sleigh());
    EXPECT_TRUE(active("Level 1/House/Marker")) << "a second entry does nothing";
}

// The level's bests are in the store the moment the sleigh arrives, so a player who leaves
// during the cinematic, before the card, keeps them.
TEST_F(Delivery, TheLevelsBestsAreKeptTheMomentTheSleighArrives) {
    seconds(3.5);
    drop().OnTriggerEnter(sleigh());
    ASSERT_FALSE(active("Canvas/LevelComplete"));
    EXPECT_EQ(engine.prefs().GetInt("BestTimeLeft1", -1), 56);
    // The default of -1 stands for a missing key, so a mission without gifts must still store its
    // 0.
    EXPECT_EQ(engine.prefs().GetInt("BestGifts1", -1), MissionRecord::current().gifts);
}

TEST_F(Delivery, InTheTutorialItMakesTheNextMissionANumberedLevel) {
    engine.prefs().SetInt("Tutorial", 0);
    drop().OnTriggerEnter(sleigh());
    EXPECT_EQ(engine.prefs().GetInt("Tutorial", -1), 1);
}

TEST_F(Delivery, NoTimeUpCanFollowADelivery) {
    // Only the field changes, so the label still reads 0:59. The step due at 1 s would leave 0.5,
    // below one, and raise the time-up dialog; the touch at 0.5 s has to stop it first.
    MissionController::instance->countdownTime = 1.5f;  // the next step would reach 0:00
    seconds(0.5);
    drop().OnTriggerEnter(sleigh());
    seconds(3);
    EXPECT_FALSE(active("Canvas/TimeUp"));
    EXPECT_EQ(label("Canvas/Timer"), "0:59") << "the label keeps the last value shown";
    EXPECT_FLOAT_EQ(MissionController::instance->countdownTime, 1.5f);
}

TEST_F(Delivery, TheVariantWithItsOwnCameraLeavesTheWorldAndPausesAfterOneGameSecond) {
    auto& spot = *anywhere("Level 1/Cottage/DropSpot")->GetComponent<DeliveryTriggerNew>();
    spot.OnTriggerEnter(sleigh());
    EXPECT_TRUE(active("Level 1/Cottage/CineCam"));
    EXPECT_TRUE(active("Level 1/Cottage/Kids"));
    EXPECT_TRUE(active("Level 1/Cottage/Gift"));
    EXPECT_FALSE(active("Level 1/Cottage/SleighCam"));
    EXPECT_EQ(engine.prefs().GetInt("Tutorial", -1), 1);
    seconds(3.1);
    EXPECT_TRUE(active("Level 1/Cottage/Complete"));
    EXPECT_FALSE(gm().Sleigh);
    EXPECT_TRUE(active("Level 1/Cover")) << "the cover stays";
    EXPECT_TRUE(active("Environment"));
    // The dialog is already up at 3.1 s; the pause must fall between 0.8 s and 1.1 s after that
    // check.
    seconds(0.8);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    seconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}
