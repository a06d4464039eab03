#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/content/Fields.h"

// A mono sound, kept as 16-bit samples as a sound file holds them (half the room of floats: the
// music alone is a few megabytes). The game's clips are synthesised on first use (or by the audio
// system's warm-up thread), so the build ships no sound files.
class AudioClip {
public:
    using Generator = std::function<std::vector<float>()>;

    AudioClip(std::string name, int frequency, std::vector<float> samples);
    AudioClip(std::string name, int frequency, Generator generator);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<int16_t>& pcm() const;  // synthesises on first call; thread-safe
    std::vector<float> samples() const;       // the same from -1 to 1, for a look at the sound
    static float toFloat(int16_t s) { return float(s) * (1.0f / 32768.0f); }
    bool ready() const { return ready_.load(std::memory_order_acquire); }  // synthesised already
    size_t sampleCount() const { return pcm().size(); }
    float length() const { return float(double(sampleCount()) / frequency_); }

    // The game's clips by name ("Music/Jingle", "Win", "Lost", "Gift", ...); nullptr when unknown.
    static AudioClip* Find(const std::string& name);
    static std::vector<std::string> names();
    static void synthesiseAll();  // warms every clip (the audio system calls it off the main thread)

private:
    std::string name_;
    int frequency_;
    Generator generator_;
    mutable std::once_flag once_;
    mutable std::vector<int16_t> pcm_;
    mutable std::atomic<bool> ready_{false};
};

// Content names a clip: "_clip": ["Win", "Lost", "Gift"].
template <>
struct FieldCodec<AudioClip*> {
    static bool read(const ContentValue& j, AudioClip*& v, FieldContext&, std::string& error);
};
