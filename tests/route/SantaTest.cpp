/*
 * Checks Santa's two forms and the troublemaker on a bare engine, without the mission scene. A
 * troublemaker near the standing Santa sets the static flag _KillBadBody, which lets a button
 * press start the fight effect and its sound. The seated Santa is reached by the driving controls
 * through his static instance, which may be null. Both statics outlive a single test, so the
 * fixture clears the flag, and the test without a Santa clears the instance itself.
 */
#include <set>

#include <gtest/gtest.h>

#include "mission/BadBoyController.h"
#include "mission/SantaController.h"
#include "mission/SantaStandController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/vehicle/VehicleTouchControl.h"
#include "support/TestEngine.h"

namespace {
// Time scale and _KillBadBody are global, so the first is set before each test and the second
// cleared after it.
struct Santa : ::testing::Test {
    Santa() { Time::setTimeScale(1); }
    ~Santa() override {
        BadBoyController::_KillBadBody = false;
        // Content errors collected while the test ran are reported as failures here. The engine is
        // still alive, since members are destroyed after the destructor body.
        for (auto& e : t.engine.content().errors()) ADD_FAILURE() << e;
    }

    TestEngine t;
};

// The standing Santa with his fight effect and a troublemaker `distance` units away.
struct Fight : Santa {
    // The objects used here are initialised by the member declarations further down, which run
    // before this body, and the engine they need belongs to the base class and exists even
    // earlier.
    explicit Fight() {
        santa.AddComponent<AudioSource>()->clip = AudioClip::Find("Swoosh");
        santa.GetComponent<AudioSource>()->playOnAwake = false;
        stand = santa.AddComponent<SantaStandController>();
        stand->_Particle = &effect;
        effect.SetActive(false);
        bad.AddComponent<BadBoyController>()->_SantaStanding = &santa;
    }
    // The direction (0.6, 0, 0.8) has length 1, since 0.36 + 0.64 = 1, so multiplying it by
    // distance places the troublemaker exactly that far away. The frame lets his controller
    // measure it.
    void at(float distance) {
        bad.transform.setPosition(santa.transform.position() + glm::vec3(0.6f, 0, 0.8f) * distance);
        t.frames(1);
    }
    Object& santa = t.engine.CreateObject("SantaStanding");
    Object& effect = t.engine.CreateObject("Effect");
    Object& bad = t.engine.CreateObject("BadBoy");
    SantaStandController* stand = nullptr;
};
}  // namespace

TEST_F(Fight, TheFightStartsWithinFiveUnitsInclusive) {
    // With Santa at the origin the positions carry no rounding from an offset, which matters for a
    // limit tested at exactly 5.
    santa.transform.setPosition({0, 0, 0});
    at(5.01f);
    EXPECT_FALSE(BadBoyController::_KillBadBody);
    // Out of reach, the press must start neither the effect nor the sound.
    stand->ButtonPressed();
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(santa.GetComponent<AudioSource>()->isPlaying());
    at(5.0f);  // (3, 0, 4): exactly 5
    EXPECT_TRUE(BadBoyController::_KillBadBody);
    stand->ButtonPressed();
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(santa.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(Fight, AnEarlierReleaseSwitchesTheEffectOffThreeSecondsAfterIt) {
    at(2.0f);
    stand->ButtonPressed();
    // The three seconds count from this release. The button is held again at 1 s, the effect is
    // still on at 2.9 s and it is off by 3.1 s.
    stand->ButtonUnpressed();
    t.seconds(1);
    stand->ButtonPressed();  // held again
    t.seconds(1.9);
    EXPECT_TRUE(effect.activeSelf());
    t.seconds(0.2);
    EXPECT_FALSE(effect.activeSelf()) << "the first release's timer fires although the button is held";
    EXPECT_FALSE(santa.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(Santa, TheStandingPosesSetAllThreeFlags) {
    Object& o = *t.engine.Instantiate("Test/RouteSantaStanding");
    auto& stand = *o.GetComponent<SantaStandController>();
    Animator& anim = *o.GetComponent<Animator>();
    struct Case {
        void (SantaStandController::*op)();
        bool run, idle, fight;
    } cases[] = {{&SantaStandController::Running, true, false, false},
                 {&SantaStandController::Idle, false, true, false},
                 {&SantaStandController::Fight, false, false, true}};
    // Each pose must set its own flag and clear the other two, whichever came before. Fight comes
    // last because the animator's state is checked after the loop.
    for (const Case& c : cases) {
        (stand.*c.op)();
        EXPECT_EQ(anim.GetBool("run"), c.run);
        EXPECT_EQ(anim.GetBool("idle"), c.idle);
        EXPECT_EQ(anim.GetBool("fight"), c.fight);
    }
    t.frames(2);
    EXPECT_EQ(anim.currentStateName(), "Fight");
}

TEST_F(Santa, HoldingADrivingControlMakesTheSeatedSantaRideWithOneOfHisCalls) {
    Object& o = *t.engine.Instantiate("Test/RouteSantaSeated");
    Object& pedal = t.engine.CreateObject("Gas");
    auto& gas = *pedal.AddComponent<VehicleTouchControl>();
    t.frames(1);
    auto& santa = *o.GetComponent<SantaController>();
    auto& as = *o.GetComponent<AudioSource>();
    EXPECT_EQ(SantaController::instance.get(), &santa);
    EXPECT_TRUE(as.loop);
    std::set<const AudioClip*> heard;
    // Twelve presses give the random choice room to vary. The pedal has no reference to Santa and
    // finds him through SantaController::instance.
    for (int i = 0; i < 12; ++i) {
        gas.setPressed(true);
        EXPECT_TRUE(gas.pressed);
        EXPECT_TRUE(santa._SantaAnim->GetBool("Riding"));
        EXPECT_FALSE(santa._SantaAnim->GetBool("Sitting"));
        EXPECT_FLOAT_EQ(as.volume, 0.2f);
        ASSERT_TRUE(as.isPlaying());
        heard.insert(as.playingClip());
        gas.setPressed(false);
        EXPECT_FALSE(gas.pressed);
        EXPECT_TRUE(santa._SantaAnim->GetBool("Sitting"));
        EXPECT_TRUE(as.isPlaying()) << "the call is left to finish";
        // Silence before the next press, so that isPlaying() proves a new call and not the tail of
        // this one.
        as.Stop();
    }
    EXPECT_GT(heard.size(), 1u) << "clips are picked at random";
    // Whatever was heard must come from his own list of clips.
    for (const AudioClip* c : heard) EXPECT_NE(std::find(santa._AudioClip.begin(), santa._AudioClip.end(), c), santa._AudioClip.end());
}

TEST_F(Santa, DrivingControlsWorkWithoutASeatedSanta) {
    // The control must cope with a null instance, since not every scene with pedals has a seated
    // Santa.
    SantaController::instance = nullptr;
    Object& pedal = t.engine.CreateObject("Gas");
    auto& gas = *pedal.AddComponent<VehicleTouchControl>();
    gas.setPressed(true);
    EXPECT_TRUE(gas.pressed);
    gas.setPressed(false);
    EXPECT_FALSE(gas.pressed);
}

TEST_F(Santa, ARandomIdleStateOnlyEverPicksZeroToFive) {
    Object& o = *t.engine.Instantiate("Test/RouteTroublemaker");
    Animator& anim = *o.GetComponent<Animator>();
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
        // Restarting the state makes it pick a new number, which the next frame writes to the idle
        // parameter and to the log.
        anim.Play("Fidget");
        t.frames(1);
        int idle = anim.GetInteger("idle");
        EXPECT_GE(idle, 0);
        EXPECT_LE(idle, 5);
        picked.insert(idle);
        EXPECT_EQ(Log::lines().back(), "entered in animator End " + std::to_string(idle));
    }
    // All six values must turn up. If they are equally likely, 60 picks miss one of them about
    // once in 10,000 runs.
    EXPECT_EQ(picked.size(), 6u);
}
