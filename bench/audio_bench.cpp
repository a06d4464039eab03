// Cost of the synthesised sounds at start-up, and of the mixer per second of audio.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/Mixer.h"

namespace {

// One recipe at a time, synthesised afresh each iteration.
void BM_Synthesise(benchmark::State& state) {
    const SoundRecipe& recipe = gameSoundRecipes()[size_t(state.range(0))];
    state.SetLabel(recipe.name);
    for (auto _ : state) benchmark::DoNotOptimize(recipe.make());
}
BENCHMARK(BM_Synthesise)->DenseRange(0, int(gameSoundRecipes().size()) - 1)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAll(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundRecipe& r : gameSoundRecipes()) benchmark::DoNotOptimize(r.make());
}
BENCHMARK(BM_SynthesiseAll)->Unit(benchmark::kMillisecond);

// One second of stereo output at 44.1 kHz in 512-frame device buffers, with N looping voices
// (the mission has music, a warning loop, the sleigh's bells and a few one-shots).
void BM_MixOneSecond(benchmark::State& state) {
    Mixer mixer(44100);
    std::vector<VoiceState> voices;
    const char* names[] = {"Music/Jingle", "SantaRide", "Warning", "Gift", "Swoosh", "Arrow", "Win", "Lost"};
    for (int i = 0; i < state.range(0); ++i) {
        AudioClip* clip = AudioClip::Find(names[i % 8]);
        clip->pcm();
        voices.push_back({uint64_t(i + 1), clip, 0.3f, i % 3 == 0 ? 1.0f : 1.1f, true, false});
    }
    mixer.submit(voices);
    std::vector<float> buffer(512 * 2);
    for (auto _ : state) {
        for (int frames = 0; frames < 44100; frames += 512) mixer.render(buffer.data(), 512, 2);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " voices");
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
