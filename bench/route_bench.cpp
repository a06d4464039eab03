// Each numbered level driven to its delivery by the autopilot, headless at a fixed 0.02 s step
// (one physics and game-logic step per frame): wall time, simulated seconds per wall second and
// the slowest step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/Systems.h"
#include "app/game_components.h"
#include "mission/Autopilot.h"
#include "mission/MissionRecord.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSetup.h"

namespace {

// The fixed seed starts each iteration's engine from the same random state, so differences between
// runs come from elsewhere.
Engine::Config config() {
    Engine::Config c;
    c.seed = 1;
    c.headless = true;
    return c;
}

void BM_AutopilotLevel(benchmark::State& state) {
    Log::setEcho(false);
    const int level = int(state.range(0));
    const double dt = 0.02;
    double simulated = 0, wall = 0, slowestUs = 0;
    bool delivered = true;
    std::string result;
    for (auto _ : state) {
        // A new engine with an in-memory store per iteration keeps progress saved by one run from
        // reaching the next.
        Engine engine(config());
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        addSystems(engine);
        addAutopilot(engine);
        engine.prefs().SetInt("Tutorial", 1);
        // The stored level counts from zero: benchmark argument 1 stores 0, and 5 stores 4. It is
        // set before the scene loads.
        engine.prefs().SetInt("LS", level - 1);
        auto begin = std::chrono::steady_clock::now();
        engine.LoadScene(2);
        engine.Frame(dt);  // loads the scene and starts the mission record afresh
        // The loading frame has already advanced one step, so the count starts at 0.02 rather than
        // 0.
        double t = dt;
        // Three ways out: delivery, a time scale of zero, or 300 simulated seconds, about 15,000
        // steps, which bounds a run that never arrives.
        while (t < 300 && !MissionRecord::current().delivered && Time::timeScale() > 0) {
            auto stepBegin = std::chrono::steady_clock::now();
            engine.Frame(dt);
            auto stepEnd = std::chrono::steady_clock::now();
            // Keeps the maximum over all iterations; the loading frame is outside this loop and so
            // is not a candidate.
            slowestUs = std::max(slowestUs, std::chrono::duration<double, std::micro>(stepEnd - stepBegin).count());
            t += dt;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated += t;
        // One undelivered run turns the flag false for good, while result holds only the last
        // iteration's line.
        delivered &= MissionRecord::current().delivered;
        result = MissionResultLine();
    }
    state.counters["sim_s"] = simulated / double(state.iterations());
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["slowest_step_us"] = slowestUs;
    state.SetLabel(delivered ? result : "NOT DELIVERED: " + result);
}
BENCHMARK(BM_AutopilotLevel)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Done before any benchmark runs, so this work stays out of the measured times.
    AudioClip::synthesiseAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
