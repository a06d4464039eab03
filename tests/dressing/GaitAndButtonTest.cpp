/*
 * Checks how a sleigh's speed picks the reindeer's gait and how a menu button's presses drive its
 * animation. The gait tests set a velocity on a body, let frames pass and read the animator's
 * parameter or the name of the playing clip. One kind of gait samples the speed at intervals, the
 * other is expected to react within a frame, and so the tests wait differently. The button test
 * loads a real menu scene instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dressing/DressingTestSupport.h"
#include "dressing/StagRunning.h"
#include "dressing/StagRunningClips.h"
#include "menu/MenuTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace {
// A body out of any physics world keeps the velocity it is given: the speed the gait reads.
struct Team {
    // Declaration order matters here: the body and the reindeer are created from the engine and
    // the sleigh above them.
    TestEngine t;
    Object& sleigh = t.engine.CreateObject("Sleigh");
    Rigidbody* body = sleigh.AddComponent<Rigidbody>();
    Object& deer = t.engine.CreateObject("Reindeer", &sleigh);
    void speed(float v) { body->setVelocity({0, 0, v}); }
};
}  // namespace

TEST(StagRunning, SetsTheGaitEveryFourTenthsOfASecondAtItsExactThresholds) {
    Team team;
    // The smallest controller that serves: the test reads the integer parameter alone, so a single
    // state without transitions is enough.
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Speed", AnimatorParameterType::Int, 0.0f}};
    AnimatorState idle;
    idle.name = "Idle";
    controller->states = {idle};
    auto* animator = team.deer.AddComponent<Animator>();
    animator->controller = controller;
    auto* gait = team.deer.AddComponent<StagRunning>();
    gait->_playerRigidbody = team.body;
    gait->anim = animator;

    // Gait 1 begins at 0.4 itself, whereas 8 and 15 still belong to the slower gait and 8.01 and
    // 15.01 to the faster. The last row drops from 60 to 3, which shows that the gait also falls,
    // and leaves gait 1 for the check after the loop.
    struct Row {
        float speed;
        int gait;
    } rows[] = {{0.0f, 0}, {0.39f, 0}, {0.4f, 1}, {8.0f, 1}, {8.01f, 2}, {15.0f, 2}, {15.01f, 3}, {60.0f, 3}, {3.0f, 1}};
    team.t.frames(1);
    for (const Row& r : rows) {
        team.speed(r.speed);
        team.t.seconds(0.4);  // one sampling
        EXPECT_EQ(animator->GetInteger("Speed"), r.gait) << r.speed;
        EXPECT_FLOAT_EQ(gait->_Speed, r.speed);
    }
    // Between samplings a change of speed waits for the next one.
    team.speed(20.0f);
    // Five frames are 0.1 s, short of the next sampling, so 20 m/s, which would be gait 3, must
    // not show yet.
    team.t.frames(5);
    EXPECT_EQ(animator->GetInteger("Speed"), 1);
}

TEST(StagRunningClips, PlaysRunAboveElevenWalkAboveOneAndTheModelsOwnIdleOtherwise) {
    struct Variant {
        const char* name;
        std::string idle;
    } variants[] = {{"StagRunning1", "idle1 for forth"}, {"StagRunning2", "idle1"}, {"StagRunning3", "idle 1 for second"}};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        Team team;
        auto* anim = team.deer.AddComponent<Animation>();
        // Every variant gets all the clips, including the other models' idles, so a gait that
        // picks the wrong idle would really play it and be caught.
        for (const char* c : {"run", "walk", "idle1 for forth", "idle1", "idle 1 for second"}) anim->AddClip(emptyClip(c));
        StagRunningClips* gait = v.name == std::string("StagRunning1")   ? static_cast<StagRunningClips*>(team.deer.AddComponent<StagRunning1>())
                                 : v.name == std::string("StagRunning2") ? static_cast<StagRunningClips*>(team.deer.AddComponent<StagRunning2>())
                                                                         : static_cast<StagRunningClips*>(team.deer.AddComponent<StagRunning3>());
        gait->_playerRigidbody = team.body;
        gait->anim = anim;
        // Both thresholds are exclusive: exactly 1 is still idle and exactly 11 is still a walk.
        struct Row {
            float speed;
            std::string clip;
        } rows[] = {{0.0f, v.idle}, {1.0f, v.idle}, {1.01f, "walk"}, {11.0f, "walk"}, {11.01f, "run"}, {30.0f, "run"}, {0.5f, v.idle}};
        for (const Row& r : rows) {
            team.speed(r.speed);
            team.t.frames(1);
            EXPECT_EQ(anim->playingClip(), r.clip) << r.speed;
        }
    }
}

TEST(StagRunningClips, WithoutABodyOrClipPlayerNothingPlays) {
    Team team;
    auto* anim = team.deer.AddComponent<Animation>();
    anim->AddClip(emptyClip("idle1"));
    auto* gait = team.deer.AddComponent<StagRunning2>();
    // The clip player is assigned and holds this variant's idle; the body alone is left unset, so
    // silence can be put down to that.
    gait->anim = anim;
    team.t.frames(3);
    EXPECT_EQ(anim->playingClip(), "");
}

using namespace menu_paths;

TEST(ButtonAnimationContoller, MenuButtonsPlayTheirPressedAndReleasedAnimations) {
    SceneTest s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    s.load(1);
    Object& play = s.must(kMainMenu + "/Play Button");
    auto& animator = s.get<Animator>(kMainMenu + "/Play Button");
    auto& button = s.get<Button>(kMainMenu + "/Play Button");
    EXPECT_EQ(animator.currentStateName(), "Normal");
    button.Press();
    s.t.frames(10);
    EXPECT_EQ(animator.currentStateName(), "Pressed");
    EXPECT_NEAR(play.transform.localScale.x, 0.92f, 1e-3f) << "pressed in";
    button.Release();
    // Three frames, 0.06 s, catch the short Released state before it gives way to Normal.
    s.t.frames(3);
    EXPECT_EQ(animator.currentStateName(), "Released");
    s.t.seconds(0.5);
    EXPECT_EQ(animator.currentStateName(), "Normal");
    EXPECT_NEAR(play.transform.localScale.x, 1.0f, 1e-3f) << "back to its size";
    EXPECT_FALSE(s.active(kCanvas + "/Level Selection")) << "a press and release without a click opens nothing";
}
