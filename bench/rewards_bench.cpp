// Rewarded ads: how long an ad takes to come up (the request to the end of its first frame),
// and what a frame of the main menu costs while the house video plays over it. Headless: the
// engine's share; the drawn share is in the "Ads:" log line of a windowed run (README).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/ads/AdService.h"
#include "platform/base/Log.h"
#include "platform/calendar/CalendarDate.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace {
// The main menu, headless, with the game's two networks always ready.
struct Menu {
    Engine engine;
    Menu() {
        Log::setEcho(false);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        addSystems(engine);
        CalendarClock::fix({2024, 12, 5});
        engine.prefs().SetInt("privacypolicy", 1);
        engine.LoadScene(1);
        for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
        AdService::get().setFill("house", AdService::Fill::Ready);
        AdService::get().setFill("cards", AdService::Fill::Ready);
    }
};

void openAd(benchmark::State& state, const char* network) {
    Menu menu;
    AdService& ads = AdService::get();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ads.ShowRewardedAd(network, "Default");
        menu.engine.Frame(1.0 / 60);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ads.ConfirmClose();
        for (int i = 0; i < 3; ++i) menu.engine.Frame(1.0 / 60);
    }
}
void BM_OpenHouseVideo(benchmark::State& state) { openAd(state, "house"); }
void BM_OpenPromoCard(benchmark::State& state) { openAd(state, "cards"); }
BENCHMARK(BM_OpenHouseVideo)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPromoCard)->UseManualTime()->Unit(benchmark::kMillisecond);

// A menu frame, alone and under the house video (the video restarted when it ends).
void menuFrame(benchmark::State& state, bool video) {
    Menu menu;
    AdService& ads = AdService::get();
    for (auto _ : state) {
        if (video && !ads.showing()) {
            state.PauseTiming();
            ads.ShowRewardedAd("house", "Default");
            menu.engine.Frame(1.0 / 60);
            state.ResumeTiming();
        }
        menu.engine.Frame(1.0 / 60);
    }
}
void BM_MenuFrame(benchmark::State& state) { menuFrame(state, false); }
void BM_MenuFrameUnderTheHouseVideo(benchmark::State& state) { menuFrame(state, true); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameUnderTheHouseVideo)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
