// Frame rate in a real 1280×720 window, uncapped (no vsync, no frame cap): the render test scene,
// and the mission (levels 1 and 5 by night, the autopilot driving). Run under Xvfb with Mesa's llvmpipe;
// without a display it renders offscreen.
//   xvfb-run -s "-screen 0 1280x720x24" build-bench/bench_render_bench
//   LP_NUM_THREADS=2 xvfb-run ... (two render threads)
//   SLEIGH_RUN_CONTENT=DIR ... (another content folder, say an older one, to compare)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "app/game_components.h"
#include "mission/Autopilot.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();  // static start-up, before main

double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Measures frames of whatever `setUp` puts in front of the camera.
template <class SetUp>
void measureFrames(benchmark::State& state, SetUp setUp) {
    Log::setEcho(false);
    Engine::Config config;
    config.headless = false;
    Engine engine(config);
    const char* content = std::getenv("SLEIGH_RUN_CONTENT");
    addCoreSystems(engine, content ? content : SLEIGH_CONTENT_DIR, ":memory:");
    registerGameComponents(engine);
    WindowOptions options;
    options.vsync = false;
    options.maxFps = 0;
    addSystems(engine, options);
    if (!engine.system<RenderSystem>() || !engine.system<RenderSystem>()->ok()) {
        state.SkipWithError("no window or OpenGL context");
        return;
    }
    setUp(engine);
    engine.Frame(1.0 / 60.0);
    double firstFrame = std::chrono::duration<double>(Clock::now() - kProcessStart).count();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);  // warm-up: shaders, atlases, snow

    std::vector<double> ms;
    auto begin = Clock::now();
    for (auto _ : state) {
        auto a = Clock::now();
        engine.Frame(1.0 / 60.0);
        double s = std::chrono::duration<double>(Clock::now() - a).count();
        ms.push_back(s * 1000.0);
        state.SetIterationTime(s);
    }
    double total = std::chrono::duration<double>(Clock::now() - begin).count();
    const RenderStats& stats = engine.system<RenderSystem>()->stats();
    state.counters["fps"] = double(ms.size()) / total;
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshInstances;
    state.counters["triangles"] = stats.meshTriangles;
    state.counters["billboards"] = stats.billboards;
    state.counters["first_frame_s"] = firstFrame;  // from process start; only the first benchmark's counts
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void BM_RenderTestScene(benchmark::State& state) {
    measureFrames(state, [](Engine& engine) { engine.Instantiate("Test/RenderScene"); });
}

// The argument is the level's number.
void BM_RenderMission(benchmark::State& state) {
    measureFrames(state, [level = int(state.range(0))](Engine& engine) {
        engine.prefs().SetInt("Tutorial", 1);
        engine.prefs().SetInt("LS", level - 1);
        engine.prefs().SetString("Skybox", "Night");
        engine.prefs().SetInt("DisplayFrameCap", 0);  // the mission's settings would cap it at 60
        addAutopilot(engine);
        engine.LoadScene(2);
    });
}
BENCHMARK(BM_RenderTestScene)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMission)->Arg(1)->Arg(5)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
