/*
 * Drives a PlayableDirector through whole timelines and checks what its tracks do to other
 * objects: switching them on and off, moving them with a clip and sending them calls. The fixture
 * tests share one scene built from JSON, while the last two tests build worlds of their own for
 * signals and for load errors. Time moves only when a test steps the world, at 0.02 s a frame, so
 * a frame count times 0.02 gives the time to compare with the tracks. Results are read from the
 * target objects as well as from the director's playhead.
 */
#include "platform/anim/PlayableDirector.h"

#include <gtest/gtest.h>

#include "AnimTestWorld.h"
#include "platform/anim/Animation.h"
#include "platform/time/Sequence.h"

namespace {

// A victory cinematic: a camera move, children shown for a while, a black cover at the start.
const char* kCinematic = R"({"name": "Victory", "children": [
    {"name": "Kids", "active": false},
    {"name": "Cover"},
    {"name": "Cam"},
    {"name": "Timeline", "components": [{"type": "PlayableDirector", "playOnAwake": false, "tracks": [
        {"type": "Activation", "target": "Victory/Kids", "active": [[0.5, 1.0], [2.0, 2.5]]},
        {"type": "Activation", "target": "Victory/Cover", "active": [[0, 0.3]], "postPlayback": "Revert"},
        {"type": "Animation", "target": "Victory/Cam", "start": 1.0,
         "clip": {"name": "dolly", "curves": [{"path": "", "position": [[0, [0,0,0]], [2, [0,0,10]]]}]}}
    ]}]}]})";

// Members initialise in declaration order, so world must stay first and root must come before the
// references looked up under it. gtest builds a new fixture for each test, so a changed wrap mode
// or switched object does not carry over.
struct DirectorTest : ::testing::Test {
    AnimTestWorld world;
    Object& root = world.make(kCinematic);
    PlayableDirector& director = *root.Find("Timeline")->GetComponent<PlayableDirector>();
    Object& kids = *root.Find("Kids");
    Object& cover = *root.Find("Cover");
    Object& cam = *root.Find("Cam");
};

}  // namespace

TEST_F(DirectorTest, DurationIsTheEndOfTheLastTrackUnlessSet) {
    // Checked first so that a mistake in the scene's JSON fails with its own message. The streamed
    // front() is evaluated only on failure, when the list has an entry.
    ASSERT_TRUE(world.errors().empty()) << world.errors().front();
    // The camera clip starts at 1.0 s and its last key is at 2 s, so it ends at 3.0 s, later than
    // the activation ranges, which end at 2.5 s and 0.3 s.
    EXPECT_DOUBLE_EQ(director.duration(), 3.0);
    director.durationOverride = 5.0;
    EXPECT_DOUBLE_EQ(director.duration(), 5.0);
}

TEST_F(DirectorTest, ActivationTracksSwitchObjectsAtTheirTimes) {
    director.Play();
    EXPECT_TRUE(director.isPlaying());
    EXPECT_FALSE(kids.activeSelf());
    EXPECT_TRUE(cover.activeSelf());
    std::vector<int> kidsOn, kidsOff;
    for (int frame = 1; frame <= 200; ++frame) {
        // Comparing the state before and after a single frame catches the exact frame of each
        // switch, which a check at the end would miss.
        bool was = kids.activeSelf();
        world.frames(1);
        if (kids.activeSelf() && !was) kidsOn.push_back(frame);
        if (!kids.activeSelf() && was) kidsOff.push_back(frame);
        if (frame == 15) {
            EXPECT_FALSE(cover.activeSelf()) << "the cover goes at 0.3 s";
        }
    }
    // A range includes its start and excludes its end: [0.5, 1.0] switches on at frame 25 (25 x
    // 0.02 = 0.5 s) and off at frame 50, and [2.0, 2.5] gives frames 100 and 125.
    EXPECT_EQ(kidsOn, (std::vector<int>{25, 100}));
    EXPECT_EQ(kidsOff, (std::vector<int>{50, 125}));
    EXPECT_TRUE(director.isPlaying()) << "holding its last frame";
    EXPECT_DOUBLE_EQ(director.time(), 3.0);
}

TEST_F(DirectorTest, AnimationTracksMoveCamerasFromTheirStart) {
    // A position the clip never produces, so an early write by the track would show.
    cam.transform.localPosition = {5, 5, 5};
    director.Play();
    world.frames(25);
    EXPECT_EQ(cam.transform.localPosition, glm::vec3(5, 5, 5)) << "untouched before the clip starts";
    world.frames(75);  // 2 s: one second into the dolly
    EXPECT_NEAR(cam.transform.localPosition.z, 5.0f, 1e-4f);
    // At this moment z is 5 both in the start position and halfway through the move from 0 to 10,
    // so it is x, going from 5 to 0, that proves the clip has taken over.
    EXPECT_FLOAT_EQ(cam.transform.localPosition.x, 0.0f);
    world.frames(100);
    EXPECT_FLOAT_EQ(cam.transform.localPosition.z, 10.0f) << "holds the end pose";
}

TEST_F(DirectorTest, StoppingAppliesPostPlaybackAndEndsWithWrapNone) {
    // Switched off beforehand so that the check right after Play shows the tracks being applied at
    // time 0, before a frame has run.
    cover.SetActive(false);
    director.wrapMode = DirectorWrapMode::None;
    director.Play();
    EXPECT_TRUE(cover.activeSelf());
    // 149 frames reach 2.98 s, just short of the 3.0 s end; the next frame reaches it, which stops
    // the director and puts the playhead back to 0.
    world.frames(149);
    EXPECT_TRUE(director.isPlaying());
    world.frames(1);
    EXPECT_FALSE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 0.0);
    EXPECT_FALSE(cover.activeSelf()) << "reverted to how it was before Play";
}

TEST_F(DirectorTest, LoopComesRound) {
    director.wrapMode = DirectorWrapMode::Loop;
    director.Play();
    // 180 frames are 3.6 s, which is 0.6 s into the second round and inside the first range of the
    // Kids track.
    world.frames(150 + 30);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_NEAR(director.time(), 0.6, 1e-9);
    EXPECT_TRUE(kids.activeSelf());
}

TEST_F(DirectorTest, FollowsTheTimeScaleUnlessUnscaled) {
    director.Play();
    Time::setTimeScale(0.5f);
    // 50 frames at half speed advance the playhead by 0.5 s, just enough to switch the children
    // on.
    world.frames(50);
    EXPECT_NEAR(director.time(), 0.5, 1e-9);
    EXPECT_TRUE(kids.activeSelf());
    Time::setTimeScale(0.0f);
    world.frames(50);
    EXPECT_NEAR(director.time(), 0.5, 1e-9);
    // The time scale is still 0 here, so the 0.5 s gained over the next 25 frames can come only
    // from unscaled time.
    director.updateMode = DirectorUpdateMode::UnscaledGameTime;
    world.frames(25);
    EXPECT_NEAR(director.time(), 1.0, 1e-9);
    EXPECT_FALSE(kids.activeSelf());
}

TEST_F(DirectorTest, PlayOnAwakeStartsWithTheObjectAndSwitchingOffStops) {
    Object& timeline = director.gameObject();
    director.playOnAwake = true;
    // The object was already active when playOnAwake was set, so it is switched off and on again
    // to trigger the start.
    timeline.SetActive(false);
    EXPECT_FALSE(director.isPlaying());
    timeline.SetActive(true);
    EXPECT_TRUE(director.isPlaying());
    world.frames(30);
    director.Play();  // already playing: goes on
    EXPECT_NEAR(director.time(), 0.6, 1e-9);
    timeline.SetActive(false);
    EXPECT_FALSE(director.isPlaying());
    // Pausing a director that is already stopped must leave it stopped.
    director.Pause();
    EXPECT_FALSE(director.isPlaying());
}

TEST_F(DirectorTest, PauseHoldsThePlayhead) {
    director.Play();
    world.frames(10);
    director.Pause();
    world.frames(10);
    EXPECT_FALSE(director.isPlaying());
    EXPECT_NEAR(director.time(), 0.2, 1e-9);
    // Play after Pause resumes from 0.2 s instead of starting over, so ten more frames give 0.4 s.
    director.Play();
    world.frames(10);
    EXPECT_NEAR(director.time(), 0.4, 1e-9);
}

namespace {
// The delivery's wait: as long as the timeline lasts, then the dialog.
struct AfterTheCinematic : Component {
    Ref<PlayableDirector> director;
    // Stays -1 until the wait is over, so a coroutine that never finishes cannot match a real
    // frame number.
    int64_t doneFrame = -1;
    Sequence wait() {
        co_await WaitForSeconds(float(director->duration()));
        doneFrame = Time::frameCount();
    }
};
}  // namespace

TEST_F(DirectorTest, AWaitOfTheDurationEndsAsTheTimelineReachesItsEnd) {
    auto* waiter = root.AddComponent<AfterTheCinematic>();
    waiter->director = &director;
    int64_t start = Time::frameCount();
    // The director and the coroutine start between the same two frames, so both count their 3.0 s
    // from the same point.
    director.Play();
    waiter->StartCoroutine(waiter->wait());
    int64_t reachedEnd = -1;
    // The limit of 200 frames turns a timeline that never ends into a failed check instead of an
    // endless loop. The end can be seen from outside because the default wrap mode holds the
    // playhead there; with None it would already be back at 0.
    for (int i = 0; i < 200 && reachedEnd < 0; ++i) {
        world.frames(1);
        if (director.time() >= director.duration()) reachedEnd = Time::frameCount();
    }
    EXPECT_EQ(reachedEnd - start, 150);
    EXPECT_EQ(waiter->doneFrame, reachedEnd);
}

TEST(TimelineContent, SignalsFireOnceAsThePlayheadPasses) {
    AnimTestWorld world;
    Object& root = world.make(R"({"name": "Show", "children": [
        {"name": "Santa", "components": [{"type": "Animation", "playAutomatically": false,
            "clips": [{"name": "wave", "curves": [{"path": "", "position": [[0, [0,0,0]], [1, [0,1,0]]]}]}]}]},
        {"name": "Timeline", "components": [{"type": "PlayableDirector", "tracks": [
            {"type": "Signal", "at": 0.5, "events": [{"target": "Show/Santa", "call": "Play", "arg": "wave"}]},
            {"type": "Signal", "at": 0, "events": [{"target": "Show/Santa", "call": "Stop"}]}]}]}]})");
    ASSERT_TRUE(world.errors().empty()) << world.errors().front();
    auto* santa = root.Find("Santa")->GetComponent<Animation>();
    EXPECT_FALSE(santa->isPlaying());
    // Nothing calls Play on this director: with playOnAwake left out of the JSON it starts by
    // itself. 24 frames reach 0.48 s, one frame short of the signal at 0.5 s.
    world.frames(24);
    EXPECT_FALSE(santa->isPlaying());
    world.frames(1);
    EXPECT_TRUE(santa->isPlaying());
    // Stopped by hand so that a second firing in the next 50 frames would show up as the animation
    // playing again.
    santa->Stop();
    world.frames(50);
    EXPECT_FALSE(santa->isPlaying()) << "a signal fires once";
}

TEST(TimelineContent, BadTracksAreReported) {
    AnimTestWorld world;
    // Each track is wrong in one way. The target "T" is the very object that carries the director,
    // so those paths resolve and do not add an error of their own.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Camera"})", "unknown track type \"Camera\""},
        {R"({"type": "Activation", "target": "Nowhere"})", "no object at path \"Nowhere\""},
        {R"({"type": "Activation", "target": "T", "active": [[2, 1]]})", "start <= end"},
        {R"({"type": "Animation", "target": "T"})", "an animation track needs a clip"},
        {R"({"type": "Signal", "at": -1})", "\"at\" must be seconds"},
        {R"({"type": "Activation", "target": "T", "speed": 2})", "unknown field \"speed\""},
    };
    for (auto [track, message] : cases) {
        // The cases share one world and its errors pile up, so each case is measured against the
        // count before it. Exactly one new entry is allowed, which also makes back() the message
        // of this case.
        size_t before = world.errors().size();
        world.make(std::string(R"({"name": "T", "components": [{"type": "PlayableDirector", "tracks": [)") + track + "]}]}");
        ASSERT_EQ(world.errors().size(), before + 1) << track;
        EXPECT_NE(world.errors().back().find(message), std::string::npos) << world.errors().back();
    }
}
