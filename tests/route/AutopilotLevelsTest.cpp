#include "RouteFixture.h"
#include "mission/Autopilot.h"
#include "mission/LoopHold.h"
#include "platform/audio/AudioListener.h"
#include "platform/vehicle/VehicleController.h"

namespace {
struct LevelRun : Scenario {};
}  // namespace

// Every numbered level, driven by the autopilot: delivered within its limit, round every loop
// on the boost and back on the normal tuning after it.
TEST_F(LevelRun, TheAutopilotDeliversOnEveryLevelWithinItsTimeLimit) {
    struct Case {
        int level;
        int loops;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Time::setTimeScale(1);  // the last mission ended paused
        AudioListener::setPause(false);
        addAutopilot(t.engine);
        playLevel(c.level);
        ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
        ASSERT_TRUE(MissionController::instance);
        float limit = MissionController::instance->countdownTime + 1;
        int boostedSteps = 0, loopsDriven = 0;
        float highest = 0;
        bool wasHolding = false;
        for (int step = 0; step < limit * 50 && !MissionRecord::current().delivered; ++step) {
            t.frames(1);
            Object* sleigh = gm().Sleigh.get();
            if (!sleigh) break;
            auto* v = sleigh->GetComponent<VehicleController>();
            auto* hold = sleigh->GetComponent<LoopHold>();
            if (v && v->maxspeed == 200) ++boostedSteps;
            highest = std::max(highest, sleigh->transform.position().y);
            bool holding = hold && hold->holding();
            if (wasHolding && !holding && v) {
                ++loopsDriven;
                t.frames(25);  // the whole sleigh out of the zone
                EXPECT_EQ(v->maxspeed, 45) << "normal tuning after loop " << loopsDriven;
            }
            wasHolding = holding;
        }
        EXPECT_EQ(MissionStatus(MissionRecord::current()), "delivered") << MissionResultLine();
        EXPECT_GT(MissionRecord::current().timeLeft, 0) << MissionResultLine();
        EXPECT_GE(loopsDriven, c.loops) << "a loop failed is driven again from the checkpoint before it";
        if (c.loops) {
            EXPECT_GT(boostedSteps, 0);
            EXPECT_GT(highest, 18.0f) << "up and round the loop";
        }
    }
}
