// A crowd of renderers leaving the drawn lists: 4,000 mesh renderers on one object, destroyed
// at once, and the same object switched off and on again in each of 60 frames.
//   build-bench/bench_teardown_bench
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/object/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/base/Log.h"

namespace {
void BM_TeardownMeshRenderers(benchmark::State& state) {
    Log::setEcho(false);
    Engine::Config config;
    Engine engine(config);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Object& crowd = engine.CreateObject("Crowd");
        for (int i = 0; i < count; ++i) crowd.AddComponent<MeshRenderer>();
        engine.Frame(0.02);
        if (MeshRenderer::enabledRenderers().size() != size_t(count)) state.SkipWithError("not all enabled");

        auto begin = std::chrono::steady_clock::now();
        engine.Destroy(crowd);
        engine.Frame(0.02);  // the object and its components go at the end of the frame
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (!MeshRenderer::enabledRenderers().empty()) state.SkipWithError("renderers left behind");
    }
}
BENCHMARK(BM_TeardownMeshRenderers)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ToggleMeshRenderers(benchmark::State& state) {
    Log::setEcho(false);
    Engine::Config config;
    Engine engine(config);
    Object& crowd = engine.CreateObject("Crowd");
    for (int i = 0; i < state.range(0); ++i) crowd.AddComponent<MeshRenderer>();
    engine.Frame(0.02);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            crowd.SetActive(false);
            crowd.SetActive(true);
            engine.Frame(0.02);
        }
    }
    if (MeshRenderer::enabledRenderers().size() != size_t(state.range(0))) state.SkipWithError("lost renderers");
}
BENCHMARK(BM_ToggleMeshRenderers)->Arg(4000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
