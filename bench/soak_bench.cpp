// Ten minutes of scripted play, headless: the autopilot drives level 1 again and again (the
// script reloads the mission every minute) and a dump is written every second. Resident memory
// after the first minute and at the end show whether anything piles up over a long session.
//   build-bench/bench_soak_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptPlayer.h"
#include "app/Systems.h"
#include "app/game_components.h"
#include "mission/Autopilot.h"
#include "platform/object/Registry.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/base/Log.h"

namespace {
double residentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

nlohmann::json soakScript(int seconds) {
    using nlohmann::json;
    json steps = json::array();
    for (int s = 1; s <= seconds; ++s) {
        if (s % 60 == 0) steps.push_back({{"realtime", s - 0.5}, {"scene", 2}});
        steps.push_back({{"realtime", s},
                         {"dump", {{"active", {"Canvas"}}, {"texts", {"Canvas"}}, {"prefs", {"CoinWallet.balance", "LS"}}}}});
    }
    steps.push_back({{"realtime", seconds + 0.5}, {"quit", true}});
    return {{"steps", steps}};
}

void BM_ScriptedSoak(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Log::setEcho(false);
        Engine::Config config;
        Engine engine(config);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        addSystems(engine);
        addAutopilot(engine);
        engine.prefs().SetInt("Tutorial", 1);
        engine.prefs().SetInt("LS", 0);

        ScriptPlayer script;
        if (std::string error = script.parse(soakScript(seconds)); !error.empty()) state.SkipWithError(error.c_str());
        std::FILE* out = std::fopen("/dev/null", "w");  // the lines are made and written, as in a real run
        script.setOutput(out);
        engine.LoadScene(2);
        double afterFirstMinute = 0;
        for (long frame = 0; !engine.quitRequested(); ++frame) {
            script.runDue(engine);
            engine.Frame(1.0 / 60.0);
            if (frame == 60 * 60) afterFirstMinute = residentMb();
        }
        std::fclose(out);
        double atEnd = residentMb();
        state.counters["rss_after_1min_mb"] = afterFirstMinute;
        state.counters["rss_at_end_mb"] = atEnd;
        state.counters["growth_pct"] = 100.0 * (atEnd - afterFirstMinute) / afterFirstMinute;
    }
}
BENCHMARK(BM_ScriptedSoak)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
