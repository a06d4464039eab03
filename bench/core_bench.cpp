// The bare engine loop: frame cost, scene loading and the store's save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/time/Sequence.h"

namespace {
// The name given in fields is the key a scene file uses, as in the "angle" values written by the
// loading benchmark.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
    void fields(Fields& f) override { f("angle", angle); }
};
struct Bobber : Component {
    float phase = 0;
    void Update() override { phase += 0.5f * Time::deltaTime(); }
    void fields(Fields& f) override { f("phase", phase); }
};
// Has no Update: Tick does nothing until someone starts it as a coroutine, so an Idle that is
// merely added costs only its presence.
struct Idle : Component {
    int ticks = 0;
    Sequence Tick() {
        for (;;) {
            ++ticks;
            // At 60 frames a second this wait spans about six frames, so on most frames a running
            // sequence is only checked, not resumed.
            co_await WaitForSeconds(0.1);
        }
    }
};


void BM_BareFrame(benchmark::State& state) {
    Log::setEcho(false);
    Engine e;
    addCoreSystems(e, SLEIGH_CONTENT_DIR, ":memory:");
    for (int i = 0; i < 1000; ++i) {
        auto& o = e.CreateObject("prop " + std::to_string(i));
        o.AddComponent<Spinner>();
        o.AddComponent<Bobber>();
        auto* idle = o.AddComponent<Idle>();
        // Only the first 100 objects run a sequence; the other 900 have an idle component.
        if (i < 100) idle->StartCoroutine(idle->Tick());
    }
    // One frame before the timed loop takes the new components' first-frame work, leaving steady
    // frames to be measured.
    e.Frame(0.02);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.counters["objects"] = 1000;
    state.counters["sequences"] = double(e.scheduler().running());
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

// Writes a scene of 1000 objects to a temporary content directory, then times loading it together
// with its first frame.
void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    Log::setEcho(false);
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("sleigh-bench-content-" + std::to_string(::getpid()));  // two runs at once must not share it
    fs::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i)
        objects.push_back({{"name", "prop " + std::to_string(i)},
                           {"position", {i, 0, i % 7}},
                           {"rotation", {0, i % 360, 0}},
                           {"components", {{{"type", "Spinner"}, {"angle", i}}, {{"type", "Bobber"}}, {{"type", "Idle"}}}}});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(root / "scenes" / "1.json") << nlohmann::json{{"name", "Bench"}, {"objects", objects}}.dump();
    Engine e;
    addCoreSystems(e, root.string(), ":memory:");
    // The scene names its components by string, so these names must match the "type" values above
    // and be registered before the load.
    e.registry().add<Spinner>("Spinner");
    e.registry().add<Bobber>("Bobber");
    e.registry().add<Idle>("Idle");
    for (auto _ : state) {
        state.PauseTiming();
        e.content().forget("scenes/1");  // parse the file every time, as a cold load does
        state.ResumeTiming();
        e.LoadScene(1);
        // A frame of zero length brings first-frame work into the timing without advancing the
        // spinners and bobbers.
        e.Frame(0.0);
    }
    // Must wait until the loop ends, since each iteration reads the file again.
    fs::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
