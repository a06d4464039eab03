/*
 * Feeds the clock extreme frame lengths, time scales and delays, and checks that game time stays
 * bounded and never runs backwards. A Stepper component counts fixed steps and notes whether its
 * long waits ever end, while the clock's microsecond counters are read directly. Both views must
 * agree on a ceiling of one second per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/time/Sequence.h"
#include "support/TestEngine.h"

namespace {
struct Stepper : Component {
    int fixedSteps = 0;
    bool waited = false, invoked = false;
    void FixedUpdate() override { ++fixedSteps; }
    Sequence WaitLong(double seconds) {
        co_await WaitForSeconds(seconds);
        waited = true;
    }
    void Mark() { invoked = true; }
};

struct ClockTest : ::testing::Test {
    TestEngine t;
    Stepper* stepper = nullptr;
    void SetUp() override {
        stepper = t.engine.CreateObject("stepper").AddComponent<Stepper>();
        // The object's first frame is run here and its steps wiped, so each test counts from zero.
        t.frames(1);
        stepper->fixedSteps = 0;
    }
    // Puts back the scale that a test changed, so that the next one starts at normal speed.
    void TearDown() override { Time::setTimeScale(1); }
};
}  // namespace

TEST_F(ClockTest, AFrameSimulatesAtMostOneSecondWhateverItsLength) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double dt : {1e9, inf, 1e300, 2.0, 1.0}) {
        SCOPED_TRACE(dt);
        stepper->fixedSteps = 0;
        int64_t before = t.engine.clock().scaledUs;
        t.engine.Frame(dt);
        // One second in fixed steps of 0.02 s is 50.
        EXPECT_EQ(stepper->fixedSteps, 50);
        EXPECT_EQ(t.engine.clock().scaledUs - before, Clock::kMaxFrameUs);
        EXPECT_EQ(t.engine.clock().unscaledDeltaUs, Clock::kMaxFrameUs);
    }
    stepper->fixedSteps = 0;
    // A frame length that is not a number, or is negative, passes no time at all.
    t.engine.Frame(std::nan(""));
    t.engine.Frame(-5);
    EXPECT_EQ(stepper->fixedSteps, 0);
    // The time cut off the huge frames is not owed: three ordinary frames give one step each.
    t.frames(3);
    EXPECT_EQ(stepper->fixedSteps, 3) << "ordinary frames step as before";
}

TEST_F(ClockTest, AHugeTimeScaleIsCappedLikeAHugeFrame) {
    for (float scale : {1e30f, 1e6f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(scale);
        Time::setTimeScale(scale);
        stepper->fixedSteps = 0;
        int64_t before = t.engine.clock().scaledUs;
        t.frames(20);
        EXPECT_LE(stepper->fixedSteps, 20 * 50);
        EXPECT_LE(t.engine.clock().scaledUs - before, 20 * Clock::kMaxFrameUs);
        // A scaled time that wrapped round in 64 bits would show up as a negative difference.
        EXPECT_GE(t.engine.clock().scaledUs - before, 0);
    }
}

TEST_F(ClockTest, FarAwayMomentsNeverComeAndNeverOverflow) {
    stepper->StartCoroutine(stepper->WaitLong(1e300));
    stepper->Invoke(&Stepper::Mark, 1e30f);
    Object& doomed = t.engine.CreateObject("doomed");
    t.engine.Destroy(doomed, 3e38f);
    // Each frame is cut to one second, so the loop covers only 100 s of game time, far short of
    // all three delays.
    for (int i = 0; i < 100; ++i) t.engine.Frame(1e9);
    EXPECT_FALSE(stepper->waited);
    EXPECT_FALSE(stepper->invoked);
    EXPECT_TRUE(doomed.alive());
    EXPECT_EQ(secondsToUs(1e300), Clock::kMaxSpanUs);
    EXPECT_EQ(secondsToUs(-1e300), -Clock::kMaxSpanUs);
    EXPECT_EQ(secondsToUs(std::nan("")), 0);
    EXPECT_EQ(secondsToUs(0.02), 20000);
}
