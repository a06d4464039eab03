// Cold start to the main menu: the whole binary from exec to its first interactive frame of
// scene 1 (headless, and with a real window when DISPLAY is set, e.g. under xvfb-run), and the
// in-process part of it (engine, scene load, first frame) that the game's content decides.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

std::string binaryPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "sleigh-run").string(); }

// A fresh store directory per run: every start is a first start.
struct FreshStore {
    fs::path dir;
    FreshStore() {
        std::string name = (fs::temp_directory_path() / "sleigh-menu-bench-XXXXXX").string();
        if (mkdtemp(name.data())) dir = name;
    }
    ~FreshStore() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file() const { return (dir / "prefs.sqlite").string(); }
};

// Runs the binary to the end of its second frame of the main menu: the first frame loads the
// scene and runs every first-frame step, the second is the first that takes the player's input.
// Returns the wall time in seconds, or a negative value when the run failed.
double runToMenu(bool windowed) {
    FreshStore store;
    std::vector<std::string> args = {binaryPath(), "--scene", "1", "--frames", "2", "--quiet", "--prefs", store.file()};
    if (!windowed) args.push_back("--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void coldStart(benchmark::State& state, bool windowed) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run for the windowed figure");
        return;
    }
    for (auto _ : state) {
        double seconds = runToMenu(windowed);
        if (seconds < 0) {
            state.SkipWithError("sleigh-run failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ColdStartToMenu_Headless(benchmark::State& state) { coldStart(state, false); }
void BM_ColdStartToMenu_Window(benchmark::State& state) { coldStart(state, true); }
BENCHMARK(BM_ColdStartToMenu_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ColdStartToMenu_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Inside the process: a new engine, the main menu scene loaded and its first frame run.
void BM_MenuSceneFirstFrame(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        Engine e;
        addCoreSystems(e, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(e);
        e.LoadScene(1);
        e.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(e.roots().size());
    }
}
BENCHMARK(BM_MenuSceneFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
