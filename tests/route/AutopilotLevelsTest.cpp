#include <cstdio>

#include "RouteFixture.h"
#include "mission/Autopilot.h"
#include "mission/LoopHold.h"
#include "platform/audio/AudioListener.h"
#include "platform/vehicle/VehicleController.h"

namespace {
struct Drive {
    float limit = 0;  // seconds on the clock at the start
    int loopsDriven = 0, boostedSteps = 0;
    float highest = 0;
    bool normalAfterEveryLoop = true;
};

struct LevelRun : Scenario {
    // One mission of `level` with the autopilot at the wheel, to its end or its time limit.
    Drive drive(int level, AutopilotSkill skill) {
        Time::setTimeScale(1);  // the last mission ended paused
        AudioListener::setPause(false);
        addAutopilot(t.engine, skill);
        playLevel(level);
        Drive r;
        if (!MissionController::instance) return r;
        r.limit = MissionController::instance->countdownTime + 1;  // it has taken its first second
        bool wasHolding = false;
        for (int step = 0; step < r.limit * 50 && !MissionRecord::current().delivered; ++step) {
            t.frames(1);
            Object* sleigh = gm().Sleigh.get();
            if (!sleigh) break;
            auto* v = sleigh->GetComponent<VehicleController>();
            auto* hold = sleigh->GetComponent<LoopHold>();
            if (v && v->maxspeed == 200) ++r.boostedSteps;
            r.highest = std::max(r.highest, sleigh->transform.position().y);
            bool holding = hold && hold->holding();
            if (wasHolding && !holding && v) {
                ++r.loopsDriven;
                t.frames(25);  // the whole sleigh out of the zone
                r.normalAfterEveryLoop = r.normalAfterEveryLoop && v->maxspeed == 45;
            }
            wasHolding = holding;
        }
        return r;
    }
};
}  // namespace

// Every numbered level, driven by the autopilot and by its stand-in for a new player (a quarter
// second late, never on full throttle): delivered within its limit without a crash, round every
// loop on the boost and back on the normal tuning after it.
TEST_F(LevelRun, TheAutopilotAndANewPlayerDeliverOnEveryLevelWithinItsTimeLimit) {
    struct Case {
        int level;
        int loops;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    std::printf("level  limit  autopilot: time left, gifts  new player: time left, gifts\n");
    for (const Case& c : cases) {
        std::printf("%5d", c.level);
        for (bool novice : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (novice ? ", new player" : ", autopilot"));
            Drive r = drive(c.level, novice ? AutopilotSkill::novice() : AutopilotSkill{});
            ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
            const MissionRecord& record = MissionRecord::current();
            if (!novice) std::printf("  %5.0f s", r.limit);
            std::printf("  %15.0f s, %5d", record.timeLeft, record.gifts);
            EXPECT_EQ(MissionStatus(record), "delivered") << MissionResultLine();
            EXPECT_GT(record.timeLeft, 0) << MissionResultLine();
            EXPECT_EQ(record.crashes, 0) << MissionResultLine();
            EXPECT_GE(r.loopsDriven, c.loops) << "a loop failed is driven again from the checkpoint before it";
            EXPECT_TRUE(r.normalAfterEveryLoop);
            if (c.loops) {
                EXPECT_GT(r.boostedSteps, 0);
                EXPECT_GT(r.highest, 18.0f) << "up and round the loop";
            }
        }
        std::printf("\n");
    }
}
