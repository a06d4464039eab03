/*
 * Plays short keyframe clips on a deer's leg and reads the time in the clip back from the leg's
 * position, which moves in straight lines. Two clips come from files and one is written inside the
 * component. A frame is 0.02 s, so 10 frames are 0.2 s. Frames move the pose on, but Play also
 * applies the first pose of a new clip at once.
 */
#include "platform/anim/Animation.h"

#include <gtest/gtest.h>

#include "AnimTestWorld.h"

namespace {

struct AnimationTest : ::testing::Test {
    AnimTestWorld world;
    Animation* player = nullptr;
    Object* leg = nullptr;

    void SetUp() override {
        // A reindeer's gaits: each moves the leg along x from 0 to 1 over its length.
        world.write("Clips/Deer/walk", R"({"clip": {"name": "walk", "wrapMode": "Loop",
            "curves": [{"path": "Leg", "position": [[0, [0,0,0]], [1, [1,0,0]]]}]}})");
        world.write("Clips/Deer/run", R"({"clip": {"name": "run", "wrapMode": "Once",
            "curves": [{"path": "Leg", "position": [[0, [0,0,0]], [0.5, [1,0,0]]]}]}})");
        // Automatic play is off, so tests start from a still player. The inline idle1 moves the
        // leg along y, up to 2, and so cannot be mistaken for one of the gaits.
        Object& deer = world.make(R"({"name": "Deer", "children": [{"name": "Leg"}], "components": [
            {"type": "Animation", "clip": "Deer/walk", "playAutomatically": false,
             "clips": ["Deer/run", {"name": "idle1", "wrapMode": "PingPong",
                                     "curves": [{"path": "Leg", "position": [[0, [0,0,0]], [1, [0,2,0]]]}]}]}]})");
        ASSERT_TRUE(world.errors().empty()) << world.errors().front();
        player = deer.GetComponent<Animation>();
        leg = deer.Find("Leg");
    }
    // Equals the seconds into walk, and twice the seconds into run, which covers the same distance
    // in half the time.
    float x() const { return leg->transform.localPosition.x; }
};

}  // namespace

TEST_F(AnimationTest, PlaysAClipByNameAtItsOwnSpeed) {
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(player->Play("walk"));
    // Speed belongs to the clip and not to the player, so run keeps its 1.
    player->setSpeed("walk", 2.0f);
    EXPECT_FLOAT_EQ(player->clipSpeed("walk"), 2.0f);
    EXPECT_FLOAT_EQ(player->clipSpeed("run"), 1.0f);
    world.frames(10);
    EXPECT_NEAR(x(), 0.4f, 1e-5f) << "0.2 s at speed 2 is 0.4 s into the clip";
    EXPECT_TRUE(player->IsPlaying("walk"));
    EXPECT_EQ(player->playingClip(), "walk");
}

TEST_F(AnimationTest, PlayingTheSameClipAgainKeepsItsTime) {
    player->Play("walk");
    world.frames(10);
    // Ten frames before the loop and ten in it make 0.4 s. If Play restarted the clip, x would be
    // back at 0.02 after each frame.
    for (int i = 0; i < 10; ++i) {
        player->Play("walk");  // as the gait scripts do every frame
        world.frames(1);
    }
    EXPECT_NEAR(x(), 0.4f, 1e-5f);
    player->Play("run");
    EXPECT_FALSE(player->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(x(), 0.0f) << "another clip starts from its beginning";
}

TEST_F(AnimationTest, WrapModesAtTheEndOfAClip) {
    player->Play("run");  // Once, 0.5 s
    // 24 frames are 0.48 s, just short of the end. The 25th reaches 0.5 s, and reaching the length
    // already counts as finished.
    world.frames(24);
    EXPECT_TRUE(player->isPlaying());
    world.frames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(x(), 1.0f) << "a finished clip leaves its last pose";

    player->Play("walk");  // Loop, 1 s
    // 60 frames are 1.2 s, which wraps round to 0.2 s.
    world.frames(60);
    EXPECT_NEAR(x(), 0.2f, 1e-4f);
    EXPECT_TRUE(player->isPlaying());

    player->Play("idle1");  // PingPong, 1 s
    // The leg rises to y = 2 in the first second and is half way down again, at 1, after 1.5 s.
    world.frames(75);
    EXPECT_NEAR(leg->transform.localPosition.y, 1.0f, 1e-4f) << "1.5 s is half way back";

    // ClampForever holds the last pose as Once does, but the clip still counts as playing. The 50
    // frames below are 1 s, twice the clip's length.
    player->state("run")->wrapMode = WrapMode::ClampForever;
    player->Play("run");
    world.frames(50);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(x(), 1.0f);
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedWithOneLogLine) {
    // Something has to be playing, so that a refused clip can be seen not to disturb it.
    player->Play("walk");
    EXPECT_FALSE(player->Play("gallop"));
    EXPECT_FALSE(player->Play("gallop"));
    EXPECT_TRUE(player->IsPlaying("walk"));
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) { return l.find("\"gallop\"") != std::string::npos; }),
              1);
    EXPECT_EQ(player->state("gallop"), nullptr);
    EXPECT_FLOAT_EQ(player->clipSpeed("gallop"), 0.0f);
}

TEST_F(AnimationTest, RunsInScaledTimeAndPlaysItsDefaultClipWhenEnabled) {
    player->playAutomatically = true;
    // Setting the flag starts nothing by itself; the default clip, walk, starts when the player is
    // enabled again.
    player->gameObject().SetActive(false);
    player->gameObject().SetActive(true);
    EXPECT_EQ(player->playingClip(), "walk");
    // 5 frames give 0.1 s and the 20 at scale 0 add nothing. The 10 at half scale add 10 * 0.02 *
    // 0.5 = 0.1 s, which makes 0.2.
    world.frames(5);
    Time::setTimeScale(0.0f);
    world.frames(20);
    EXPECT_NEAR(x(), 0.1f, 1e-5f);
    Time::setTimeScale(0.5f);
    world.frames(10);
    EXPECT_NEAR(x(), 0.2f, 1e-5f);
}

TEST(AnimationClipContent, BadClipsAreReported) {
    AnimTestWorld world;
    struct Case {
        const char* clip;
        const char* message;
    };
    // The clip text is put in as it stands, so a case is either a whole object or a quoted path.
    // The path is looked up under Clips/, as the last message shows.
    const Case cases[] = {
        {R"({"curves": [{"path": "A", "position": [[1, [0,0,0]], [0, [1,1,1]]]}]})", "keys must be in time order"},
        {R"({"curves": [{"path": "A", "position": [[0, [0,0]]]}]})", "expected a list of 3 numbers"},
        {R"({"curves": [{"path": "A", "colour": []}]})", "unknown field \"colour\""},
        {R"({"wrapMode": "Bounce"})", "\"wrapMode\" must be"},
        {R"("Deer/none")", "no clip \"Clips/Deer/none\""},
    };
    for (const Case& c : cases) {
        // Exactly one new error is allowed, so a fault may be neither missed nor reported twice.
        size_t before = world.errors().size();
        world.make(std::string(R"({"name": "Bad", "components": [{"type": "Animation", "clip": )") + c.clip + "}]}");
        ASSERT_EQ(world.errors().size(), before + 1) << c.clip;
        EXPECT_NE(world.errors().back().find(c.message), std::string::npos) << world.errors().back();
    }
}

TEST_F(AnimationTest, AScriptMayAddTheClipsItHolds) {
    auto trot = std::make_shared<AnimationClip>();
    trot->name = "trot";
    // A clip built in code gets its length by hand, here the time of its last key.
    trot->length = 1.0f;
    trot->curves.push_back({"Leg", {{0, {0, 0, 0}}, {1, {0, 0, 3}}}, {}, {}});
    EXPECT_FALSE(player->Play("trot"));
    player->AddClip(trot);
    // Adding the same clip again must change nothing: it still plays under its name.
    player->AddClip(trot);
    ASSERT_TRUE(player->Play("trot"));
    // 25 frames are 0.5 s, half way to z = 3.
    world.frames(25);
    EXPECT_NEAR(leg->transform.localPosition.z, 1.5f, 1e-4f);
}
