#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class AudioClip;

// What one playing sound should be doing, as the main thread sees it.
struct VoiceState {
    uint64_t key = 0;  // one per playback: a new key starts the clip from its beginning
    const AudioClip* clip = nullptr;
    float gain = 1.0f;  // source volume × listener volume
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

// Mixes the playing sounds into interleaved float frames. The main thread hands over the whole
// list of voices each frame (`submit`); the audio thread picks the latest list up at the start of
// its next buffer without waiting for the main thread. Voices missing from the list stop.
class Mixer {
public:
    explicit Mixer(int outputRate);

    int outputRate() const { return outputRate_; }

    // Main thread.
    void submit(std::vector<VoiceState> voices);  // any order; keys unique

    // Audio thread (or a test, offline).
    void render(float* out, int frames, int channels);
    size_t activeVoices() const { return active_.load(std::memory_order_relaxed); }

private:
    struct Voice {
        VoiceState state;
        double position = 0.0;  // in clip samples
        float gain = 0.0f;      // the gain reached at the end of the last buffer
        bool finished = false;
    };
    void takeSubmitted();
    void mixVoice(Voice& v, float* mono, int frames);

    int outputRate_;
    std::mutex handOff_;
    std::vector<VoiceState> submitted_;  // guarded by handOff_
    bool fresh_ = false;                 // guarded by handOff_

    // Audio-thread state.
    std::vector<VoiceState> incoming_;
    std::vector<Voice> voices_;
    std::vector<Voice> merged_;
    std::vector<float> mono_;
    std::atomic<size_t> active_{0};
};
