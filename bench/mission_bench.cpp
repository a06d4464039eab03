// A whole mission on "Levels/1" driven by the autopilot, headless, and the mission scene's load.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

struct Mission {
    explicit Mission(bool autopilot) : engine(config()) {
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        addSystems(engine);
        if (autopilot) addAutopilot(engine);
        engine.prefs().SetInt("Tutorial", 1);
        engine.prefs().SetInt("LS", 0);
    }
    static Engine::Config config() {
        Engine::Config c;
        c.seed = 1;
        return c;
    }
    Engine engine;
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// From the scene load to the paused level-complete dialog, at the frame time given in microseconds.
void BM_AutopilotMission(benchmark::State& state) {
    Log::setEcho(false);
    const double dt = double(state.range(0)) * 1e-6;
    double simulated = 0, wall = 0;
    bool delivered = true;
    std::string result;
    for (auto _ : state) {
        Mission m(true);
        auto begin = std::chrono::steady_clock::now();
        m.engine.LoadScene(2);
        double t = 0;
        while (t < 200 && !(MissionRecord::current().delivered && Time::timeScale() == 0)) {
            m.engine.Frame(dt);
            t += dt;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated += t;
        delivered &= MissionRecord::current().delivered;
        result = MissionResultLine();
    }
    state.counters["sim_s"] = simulated / double(state.iterations());
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["peak_MB"] = peakMegabytes();
    state.SetLabel(delivered ? result : "NOT DELIVERED: " + result);
}
BENCHMARK(BM_AutopilotMission)->Arg(20000)->Arg(16667)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scene 2 with level and sleigh built, to the end of its first frame.
void BM_MissionSceneLoad(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Mission>(false);
        state.ResumeTiming();
        m->engine.LoadScene(2);
        m->engine.Frame(0.02);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The game warms its synthesised sounds at start-up, off the clock of any mission.
    AudioClip::synthesiseAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
