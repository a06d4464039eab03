// Frame rate in a real 1280×720 window, uncapped (no vsync, no frame cap): the render test scene,
// and the mission with the autopilot driving, by level and sky. Run under Xvfb with Mesa's
// llvmpipe; without a display it renders offscreen.
//   xvfb-run -s "-screen 0 1280x720x24" build-bench/bench_render_bench
//   LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run ... (two cores)
//   SLEIGH_RUN_CONTENT=DIR ... (another content folder, say an older one, to compare)
// Compare with bench_bare_window, the most a bare window reaches for the same triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "PropsInSight.h"
#include "app/Systems.h"
#include "app/game_components.h"
#include "mission/Autopilot.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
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

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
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

    std::vector<double> ms, prepare;
    double meshes = 0, triangles = 0;
    PropsInSight sight;
    double props = 0, propMeshes = 0, counted = 0, countingSeconds = 0;
    double cpuBegin = processCpuSeconds();
    auto begin = Clock::now();
    for (auto _ : state) {
        auto a = Clock::now();
        engine.Frame(1.0 / 60.0);
        double s = std::chrono::duration<double>(Clock::now() - a).count();
        ms.push_back(s * 1000.0);
        state.SetIterationTime(s);
        const RenderStats& stats = engine.system<RenderSystem>()->stats();
        prepare.push_back(stats.prepareMs);
        meshes += stats.meshInstances;
        triangles += stats.meshTriangles;
        if (ms.size() % 10 == 0) {  // a sample is enough; its time is left out of the frame rate
            auto c = Clock::now();
            PropsInSight::Count inSight = sight.count(engine);
            props += inSight.props;
            propMeshes += inSight.meshes;
            ++counted;
            countingSeconds += std::chrono::duration<double>(Clock::now() - c).count();
        }
    }
    double total = std::chrono::duration<double>(Clock::now() - begin).count() - countingSeconds;
    double cpu = processCpuSeconds() - cpuBegin - countingSeconds;
    const RenderStats& stats = engine.system<RenderSystem>()->stats();
    double n = double(std::max<size_t>(ms.size(), 1));
    state.counters["fps"] = double(ms.size()) / total;
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    // The work of a frame on every thread (the renderer's too): steadier than the wall clock on a
    // machine busy with other work.
    state.counters["cpu_ms"] = cpu * 1000.0 / n;
    state.counters["prepare_ms"] = percentile(prepare, 0.5);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes"] = meshes / n;        // drawn, on average
    state.counters["triangles"] = triangles / n;  // drawn, on average
    state.counters["props_in_sight"] = counted ? props / counted : 0;  // placed things of the world
    state.counters["prop_meshes_in_sight"] = counted ? propMeshes / counted : 0;
    state.counters["billboards"] = stats.billboards;
    state.counters["renderers"] = double(MeshRenderer::enabledRenderers().size());
    state.counters["first_frame_s"] = firstFrame;  // from process start; only the first benchmark's counts
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void BM_RenderTestScene(benchmark::State& state) {
    measureFrames(state, [](Engine& engine) { engine.Instantiate("Test/RenderScene"); });
}

// Arguments: level, night (0/1).
void BM_RenderMission(benchmark::State& state) {
    int level = int(state.range(0));
    bool night = state.range(1) != 0;
    measureFrames(state, [&](Engine& engine) {
        engine.prefs().SetInt("Tutorial", 1);
        engine.prefs().SetInt("LS", level - 1);
        engine.prefs().SetString("Skybox", night ? "Night" : "Day");
        engine.prefs().SetInt("DisplayFrameCap", 0);  // the mission's settings would cap it at 60
        addAutopilot(engine);
        engine.LoadScene(2);
    });
}
BENCHMARK(BM_RenderTestScene)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMission)
    ->ArgNames({"level", "night"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
