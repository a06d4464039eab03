/*
 * Drives ParticleSystem through whole engine frames and checks what it reports: whether it plays,
 * how many particles live and where they are. The first test sets up one-shot bursts on a parent
 * and its child, and follows them from Play to their own end. The second runs a steady emitter
 * through a pause, a Stop and a switch off and on. Randomness is zero in both, so counts follow
 * from rate, lifetime and elapsed time alone.
 */
#include <gtest/gtest.h>

#include "platform/object/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {
struct ParticleTest : ::testing::Test {
    TestEngine t;
    // Set up before it wakes, as content would be.
    ParticleSystem* burst(Object& o) {
        // Holds back the waking until endBatch, so that playOnAwake = false is already set when
        // the component looks at it.
        t.engine.beginBatch();
        auto* ps = o.AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->burstCount = 20;
        ps->startLifetime = 1.0f;
        ps->randomness = 0;
        t.engine.endBatch();
        return ps;
    }
};
}  // namespace

TEST_F(ParticleTest, PlayStartsTheEffectWithItsChildrenAndItEndsOnItsOwn) {
    Object& gift = t.engine.CreateObject("giftparticle");
    Object& sparks = t.engine.CreateObject("Sparks", &gift);
    ParticleSystem* root = burst(gift);
    ParticleSystem* child = burst(sparks);
    t.frames(1);
    EXPECT_FALSE(root->isPlaying());

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    t.frames(1);
    EXPECT_EQ(root->particleCount(), 20);
    EXPECT_EQ(child->particleCount(), 20);
    // With the frame above, 1.12 s have passed since Play: longer than the 0.5 s cycle and the 1 s
    // each particle lives.
    t.seconds(1.1);  // lifetimes over, the one cycle done
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    root->Play(false);  // without the children
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, APausedGameHoldsItsParticlesAndStopLetsThemLiveOut) {
    Object& o = t.engine.CreateObject("Snow");
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->rateOverTime = 50;
    ps->startLifetime = 2;
    ps->randomness = 0;
    ps->simulationSpace = ParticleSystem::Space::World;
    t.seconds(1);
    int alive = ps->particleCount();
    // 50 a second for one second, and none has reached its 2 s yet; the slack of 2 allows for the
    // first and last frame.
    EXPECT_NEAR(alive, 50, 2);
    glm::vec3 first = ps->particles().front().position;

    Time::setTimeScale(0);
    t.seconds(1);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_EQ(ps->particles().front().position, first);
    Time::setTimeScale(1);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Births ran from 0 to 1 s of game time, the pause not counted. At 2.5 s those born before 0.5
    // s are gone.
    t.seconds(1.5);  // the older half has lived its two seconds
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), alive);
    t.seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);

    o.SetActive(false);  // switching the effect off clears it; on again, it plays on awake
    o.SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}
