/*
 * Checks the scenery that moves by itself: a shuttling mover that shoves sleighs, a follower, a
 * straight glider and a timed self-removal. The tests set public fields before the first frame or
 * midway, run game time in steps of 0.02 s and compare positions, velocities or lifetimes with
 * values worked out from the timings. The shove needs the physics world and has its own fixture;
 * the others run on a plain engine.
 */
#include <gtest/gtest.h>

#include "dressing/DestorySelf.h"
#include "dressing/DressingTestSupport.h"
#include "dressing/ObjMoveFront.h"
#include "dressing/ObjectMover.h"
#include "dressing/ObjectPusher.h"
#include "platform/anim/Animation.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "support/TestEngine.h"

namespace {
// A mover with its clip player and the three clips: start pause, far pause, moving.
ObjectMover& mover(Engine& engine, const std::string& name = "Sledge") {
    Object& o = engine.CreateObject(name);
    auto* anim = o.AddComponent<Animation>();
    // Automatic play is off so that a playing clip can only have been chosen by the mover.
    anim->playAutomatically = false;
    auto* m = o.AddComponent<ObjectMover>();
    m->_Anim = anim;
    // The speeds all differ, so a clip played at another entry's speed would show up in the speed
    // checks.
    m->animationClips = {{emptyClip("wait here"), 1.0f}, {emptyClip("wait there"), 0.5f}, {emptyClip("go"), 2.0f}};
    return *m;
}
}  // namespace

TEST(ObjectMover, WithDefaultsWaitsTwoMovesFiveMetresInThreeWaitsTwoAndReturnsInThree) {
    TestEngine t;
    ObjectMover& m = mover(t.engine);
    auto* anim = m._Anim.get();
    struct Row {
        double time;
        float z;
        const char* clip;
    } rows[] = {
        {1.0, 0.0f, "wait here"}, {2.0, 0.0f, "wait here"}, {3.5, 2.5f, "go"},        {5.0, 5.0f, "go"},
        {6.0, 5.0f, "wait there"}, {7.0, 5.0f, "wait there"}, {8.5, 2.5f, "go"},      {10.0, 0.0f, "go"},
        // Each move ends a frame after it arrives, so later cycles run a few frames behind the
        // clock: from here on only the pauses are read.
        {11.0, 0.0f, "wait here"}, {16.0, 5.0f, "wait there"}, {21.0, 0.0f, "wait here"},
    };
    // Row times are absolute, so each step runs just the difference. A cycle is 2 s waiting, 3 s
    // out, 2 s waiting and 3 s back: at 3.5 s the mover is halfway out, at 2.5 m, and at 8.5 s
    // halfway home.
    double now = 0.0;
    for (const Row& r : rows) {
        t.seconds(r.time - now);
        now = r.time;
        SCOPED_TRACE("t = " + std::to_string(r.time));
        glm::vec3 p = m.transform().position();
        // At 5 m in 3 s a frame covers about 0.033 m, so the tolerance forgives being one frame
        // off but not two.
        EXPECT_NEAR(p.z, r.z, 0.05f);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(anim->playingClip(), r.clip);
    }
    EXPECT_FLOAT_EQ(anim->clipSpeed("go"), 2.0f);
    EXPECT_FLOAT_EQ(anim->clipSpeed("wait there"), 0.5f);
}

TEST(ObjectMover, AnEmptyClipIsSkippedAndTheMoveGoesOn) {
    TestEngine t;
    ObjectMover& m = mover(t.engine);
    // The entry stays in the list and loses its clip alone, which is a different case from a list
    // that is too short.
    m.animationClips[2].__Animation = nullptr;
    t.seconds(3.5);
    EXPECT_NEAR(m.transform().position().z, 2.5f, 0.05f);
    EXPECT_EQ(m._Anim->playingClip(), "wait here") << "nothing new was played for the move";
}

TEST(ObjectMover, DurationsThatNeverEndOrMissingClipsKeepItStillWithOneLogLine) {
    struct Case {
        const char* name;
        float forward, back;
        size_t clips;
    } cases[] = {
        {"no forward time", 0.0f, 3.0f, 3}, {"no time back", 3.0f, 0.0f, 3},
        {"a negative time", -1.0f, 3.0f, 3}, {"two clips", 3.0f, 3.0f, 2}, {"no clips", 3.0f, 3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        ObjectMover& m = mover(t.engine);
        // No frame has run since the mover was made, so these values are in place before it
        // starts.
        m._ForwarMovementTimeDuration = c.forward;
        m._BackwardMovementTimeDuration = c.back;
        m.animationClips.resize(c.clips);
        // Longer than the 10 s of a full cycle, so any move would have begun; the single log line
        // also shows that the complaint is not repeated in each frame.
        t.seconds(12);
        EXPECT_EQ(m.transform().position(), glm::vec3(0.0f));
        EXPECT_EQ(logged("stays still"), 1u);
    }
}

namespace {
// The mover on the physics world: its trigger faces +X, a body glides into it along +Z.
struct Shove : ::testing::Test {
    PhysicsTestWorld w;
    ObjectMover* m = nullptr;
    void SetUp() override {
        m = &mover(w.engine, "Plough");
        m->_FowardMovement = glm::vec3(0.0f);  // stays put: only the shove is looked at here
        m->transform().localPosition = {0, 0, 6};
        // A yaw of 90 degrees turns forward from +Z to +X, square to the glide, so the shove and
        // the glide can be read from separate velocity components.
        m->transform().localRotation = eulerDegrees({0, 90, 0});
        auto* box = m->gameObject().AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
    }
    // A hull under a body (or a lone body), tagged, gliding at 5 m/s along +Z.
    Rigidbody& glider(const std::string& tag, bool hullOnChild) {
        Object& root = w.engine.CreateObject("Sleigh");
        // The body sits on the root in both variants; what changes is whether the collider and its
        // tag are on the root or on a child.
        Rigidbody& rb = w.body(root);
        if (hullOnChild) {
            w.box("Hull", {0, 0, 0}, {1, 1, 1}, false, tag, &root);
        } else {
            root.tag = tag;
            root.AddComponent<BoxCollider>()->size = {1, 1, 1};
        }
        rb.setVelocity({0, 0, 5});
        return rb;
    }
};
}  // namespace

TEST_F(Shove, ASleighTouchingItGetsTenMetresASecondAlongTheMoversForwardAxis) {
    // Either tag earns the shove, and "Player" is tried on a child and on the body itself. The
    // untagged hull crosses the same trigger and must come out with no sideways speed.
    struct Case {
        const char* tag;
        bool onChild;
        float sideways;
    } cases[] = {{"Player", true, 10.0f}, {"Sleigh", true, 10.0f}, {"Player", false, 10.0f}, {"Untagged", true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.onChild ? " on a child" : " on the body"));
        Rigidbody& rb = glider(c.tag, c.onChild);
        // The hull's front starts at z = 0.5 and the trigger's near face is at 5, so 4.5 m at 5
        // m/s take 0.9 s. The remaining 0.3 s at 10 m/s carry it 3 m sideways, clear of the box.
        w.frames(60);  // 1.2 s: into the plough's box at 0.9 s, and out sideways
        EXPECT_NEAR(rb.velocity().x, c.sideways, 1e-3f);
        EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-3f) << "mass is ignored and nothing else changes";
        Destroy(rb.gameObject());
        // Gives the removal a frame to take effect, so the next body does not share the scene with
        // the old one.
        w.frames(1);
    }
}

TEST(ObjectPusher, KeepsLevelWithThePlayerAlongZAfterEachPause) {
    TestEngine t;
    Object& player = t.engine.CreateObject("Sleigh");
    player.tag = "Player";
    Object& pusher = t.engine.CreateObject("Star");
    pusher.transform.localPosition = {3, 40, 0};
    auto* p = pusher.AddComponent<ObjectPusher>();
    p->offset = 100;
    t.frames(3);
    // Nothing assigned the player, so the pusher must have found it by its tag.
    EXPECT_EQ(p->player.get(), &player);
    // The player's z of 0 plus the offset of 100; with the player at 25 it becomes 125.
    EXPECT_EQ(pusher.transform.position(), glm::vec3(3, 40, 100));
    player.transform.localPosition = {7, 0, 25};
    t.frames(2);
    EXPECT_EQ(pusher.transform.position(), glm::vec3(3, 40, 125)) << "x and y stay its own";

    p->followNow = 1.0f;  // from the next step on, a pause of a second between follows
    t.frames(3);
    player.transform.localPosition = {player.transform.localPosition.x, player.transform.localPosition.y, 50};
    // After 0.5 s the one-second pause cannot be over, and after 1.1 s in all it must be, wherever
    // in the pause the player moved: 50 + 100 = 150.
    t.seconds(0.5);
    EXPECT_EQ(pusher.transform.position().z, 125.0f) << "still pausing";
    t.seconds(0.6);
    EXPECT_EQ(pusher.transform.position().z, 150.0f);

    Destroy(player);
    // Covers at least two pauses, so the follower has had turns to act without a player.
    t.seconds(2.5);
    EXPECT_EQ(pusher.transform.position().z, 150.0f) << "without a player it stays";
}

TEST(ObjMoveFront, GoesStraightAlongItsOwnForwardAxis) {
    TestEngine t;
    Object& sled = t.engine.CreateObject("Sled");
    // With a yaw of 90 degrees its own forward is the world's +X, so movement along the world's z
    // would give itself away. The default speed of 2 m/s makes 2 m in the second.
    sled.transform.localRotation = eulerDegrees({0, 90, 0});
    sled.AddComponent<ObjMoveFront>();
    t.seconds(1.0);
    EXPECT_NEAR(sled.transform.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(sled.transform.position().z, 0.0f, 1e-4f);
}

TEST(DestorySelf, RemovesItsObjectItsTimeAfterItsFirstFrameAndTheEarliestRequestStands) {
    // Counted from the first frame at 0.02 s, two seconds end at 2.02. After a second, a time of
    // 0.5 asks for 1.02 + 0.5 = 1.52, which is earlier and wins; a time of 10 asks for 11.02, and
    // the first request stands.
    struct Case {
        const char* name;
        float later;  // destoryTime set after a second
        double gone;  // seconds of game time when the object is gone
    } cases[] = {{"as first asked", 2.0f, 2.02}, {"a longer time later on", 10.0f, 2.02}, {"a shorter time later on", 0.5f, 1.52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        Object& burst = t.engine.CreateObject("Burst");
        auto* d = burst.AddComponent<DestorySelf>();
        Ref<Object> ref(burst);
        t.frames(50);
        d->destoryTime = c.later;
        // Adding 0.5 rounds to the nearest frame, because the cast truncates and 2.02 / 0.02 may
        // come out just below 101.
        int due = int(c.gone / 0.02 + 0.5);
        // Takes off the 50 frames already run and stops one short: for 2.02 s that is 101 - 50 - 1
        // = 50 more. The next frame must then be the one that removes the object.
        t.frames(due - 50 - 1);
        EXPECT_TRUE(ref) << "still there a frame before";
        t.frames(1);
        EXPECT_FALSE(ref);
    }
}
