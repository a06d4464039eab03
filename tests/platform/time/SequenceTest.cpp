/*
 * Pins down when coroutine sequences and delayed calls run, in exact frames. A Ticker component
 * writes a line to a shared journal at each step, often with the frame number, and the tests
 * compare that journal with the one expected. A frame is 0.02 s, so a wait of n seconds ends 50n
 * frames later. The later tests switch off or destroy the owner and check what is cancelled and
 * what still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Sequence.h"
#include "support/TestEngine.h"

namespace {
// Shared by all tests in this file and cleared in SetUp; without that, lines of an earlier test
// would break the exact comparisons.
std::vector<std::string> journal;

struct Ticker : Component {
    int steps = 0;
    // The step comes before the wait, so the first one is logged as soon as the sequence starts. A
    // wait also follows the last step, so the sequence is still running for that long after it.
    Sequence Count(int times, double every) {
        for (int i = 0; i < times; ++i) {
            ++steps;
            journal.push_back("step " + std::to_string(steps) + " at " + std::to_string(Time::frameCount()));
            co_await WaitForSeconds(every);
        }
    }
    Sequence Real(double seconds) {
        co_await WaitRealtime(seconds);
        journal.push_back("real done at " + std::to_string(Time::frameCount()));
    }
    Sequence Inner() {
        journal.push_back("inner begins");
        co_await WaitForSeconds(0.1);
        journal.push_back("inner ends");
    }
    Sequence Outer() {
        journal.push_back("outer begins");
        // Awaiting another sequence starts it at once and holds this one until it has ended.
        co_await Inner();
        journal.push_back("outer goes on at " + std::to_string(Time::frameCount()));
    }
    // Hides the object it lives on in the middle of a step, like a countdown hiding its level.
    Sequence HideSelf() {
        // Lives in the coroutine's frame. If switching the object off freed that frame at once,
        // the line after it would read a dead string.
        std::string local = "a string that must still be alive";
        gameObject().SetActive(false);
        journal.push_back("after hiding: " + local);
        // The step ends here, and the sequence is not resumed because its object is off.
        co_await NextFrame();
        journal.push_back("never");
    }
    void Mark() { journal.push_back("mark at " + std::to_string(Time::frameCount())); }
};

struct SequenceTest : ::testing::Test {
    void SetUp() override { journal.clear(); }
    TestEngine t;
    Ticker* ticker() {
        auto& o = t.engine.CreateObject("ticker");
        return o.AddComponent<Ticker>();
    }
};
}  // namespace

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsAreExactInWholeFrames) {
    t.frames(1);  // frame 1
    Ticker* k = ticker();
    k->StartCoroutine(k->Count(3, 1.0));
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 at 1"}));
    // Started in frame 1, so the second step falls in frame 1 + 50 = 51 and the third in 101.
    t.frames(50);  // 50 frames of 0.02 s are exactly one second
    EXPECT_EQ(journal.back(), "step 2 at 51");
    t.frames(50);
    EXPECT_EQ(journal.back(), "step 3 at 101");
}

TEST_F(SequenceTest, ScaledWaitsFreezeAtScaleZeroWhileRealtimeWaitsGoOn) {
    Ticker* k = ticker();
    k->StartCoroutine(k->Count(2, 0.5));
    k->StartCoroutine(k->Real(0.5));
    Time::setTimeScale(0.0f);
    t.frames(100);
    // Half a second is 25 frames. The realtime wait ends there, while the scaled one has not moved
    // in 100 frames and needs its full 25 afterwards, which gives 125.
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 at 0", "real done at 25"}));
    Time::setTimeScale(1.0f);
    t.frames(25);
    EXPECT_EQ(journal.back(), "step 2 at 125");
}

TEST_F(SequenceTest, NestedSequenceResumesItsParentInTheSameFrame) {
    Ticker* k = ticker();
    t.frames(1);
    k->StartCoroutine(k->Outer());
    EXPECT_EQ(journal, (std::vector<std::string>{"outer begins", "inner begins"}));
    t.frames(5);
    // The inner wait of 0.1 s is five frames, from frame 1 to 6, and the outer sequence goes on in
    // that same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer goes on at 6"}));
}

TEST_F(SequenceTest, SwitchingObjectOffEndsSequencesButDelayedCallsKeepRunning) {
    Ticker* k = ticker();
    k->StartCoroutine(k->Count(100, 0.1));
    k->Invoke(&Ticker::Mark, 0.5f);
    t.frames(2);
    k->gameObject().SetActive(false);
    int steps = k->steps;
    t.frames(30);
    EXPECT_EQ(k->steps, steps);
    // The call was due after 0.5 s, which is frame 25, long after the object went off in frame 2.
    EXPECT_EQ(journal.back(), "mark at 25");
    EXPECT_EQ(t.engine.scheduler().running(), 0u);
}

TEST_F(SequenceTest, SequenceThatHidesItsOwnObjectFinishesItsStepSafely) {
    Ticker* k = ticker();
    k->StartCoroutine(k->HideSelf());
    t.frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after hiding: a string that must still be alive"}));
    EXPECT_EQ(t.engine.scheduler().running(), 0u);
}

TEST_F(SequenceTest, DestroyedOwnerCancelsItsSequencesAndCalls) {
    Ticker* k = ticker();
    k->StartCoroutine(k->Count(100, 0.1));
    k->Invoke(&Ticker::Mark, 0.1f);
    Destroy(k->gameObject());
    // Twenty frames are well past the 0.1 s, or five frames, at which both the next step and the
    // call were due.
    t.frames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 at 0"}));
}

TEST_F(SequenceTest, InactiveObjectCannotStartASequence) {
    Ticker* k = ticker();
    k->gameObject().SetActive(false);
    k->StartCoroutine(k->Count(1, 1));
    // An empty journal shows that not even the first step ran, though it comes before any wait.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t.engine.scheduler().running(), 0u);
}
