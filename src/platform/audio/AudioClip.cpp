/*
 * Holds sounds as 16-bit samples and keeps the library of the game's clips. A clip gets its
 * samples either at construction or from a generator that runs at the first pcm() call, on
 * whichever thread makes it. The library is built from the sound recipes at first use, and content
 * refers to its clips by name.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/GameSounds.h"

namespace {
std::vector<int16_t> toPcm(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float v) {
        // Out-of-range values are clamped, and NaN or infinity becomes silence, since lround has
        // no usable result for them. 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
        return std::isfinite(v) ? int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)) : int16_t(0);
    });
    return out;
}
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), pcm_(toPcm(samples)) {
    // Uses up the flag, so pcm() goes straight to the samples given here.
    std::call_once(once_, [] {});
    ready_ = true;
}

AudioClip::AudioClip(std::string name, int frequency, Generator generator)
    : name_(std::move(name)), frequency_(frequency), generator_(std::move(generator)) {}

const std::vector<int16_t>& AudioClip::pcm() const {
    // Threads that arrive during synthesis wait here until it is done, then share the one result.
    std::call_once(once_, [this] {
        if (generator_) pcm_ = toPcm(generator_());
        // Set after the samples are stored; the release pairs with the acquire in ready(), so a
        // thread that sees true also sees them.
        ready_.store(true, std::memory_order_release);
    });
    return pcm_;
}

std::vector<float> AudioClip::samples() const {
    const std::vector<int16_t>& s = pcm();
    std::vector<float> out(s.size());
    std::transform(s.begin(), s.end(), out.begin(), toFloat);
    return out;
}

namespace {
// The clips are held by pointer because a once_flag and an atomic can't be moved. The list doesn't
// change after it is built, so pointers from Find stay good until the program exits.
std::vector<std::unique_ptr<AudioClip>>& library() {
    static std::vector<std::unique_ptr<AudioClip>> clips = [] {
        std::vector<std::unique_ptr<AudioClip>> out;
        for (auto& recipe : gameSoundRecipes())
            out.push_back(std::make_unique<AudioClip>(recipe.name, gameSoundRate(), recipe.make));
        return out;
    }();
    return clips;
}
}  // namespace

AudioClip* AudioClip::Find(const std::string& name) {
    for (auto& clip : library())
        if (clip->name() == name) return clip.get();
    return nullptr;
}

std::vector<std::string> AudioClip::names() {
    std::vector<std::string> out;
    for (auto& clip : library()) out.push_back(clip->name());
    return out;
}

void AudioClip::synthesiseAll() {
    for (auto& clip : library()) clip->pcm();
}

bool FieldCodec<AudioClip*>::read(const ContentValue& j, AudioClip*& v, FieldContext&, std::string& error) {
    if (j.isNull()) return v = nullptr, true;
    if (!j.isString()) return error = "expected the name of a sound clip", false;
    AudioClip* clip = AudioClip::Find(j.asString());
    if (!clip) return error = "no sound clip named \"" + j.asString() + "\"", false;
    v = clip;
    return true;
}
