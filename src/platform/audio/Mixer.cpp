/*
 * Turns the main thread's list of wanted voices into clamped audio frames. submit sorts the list
 * and leaves it under the lock; render first takes a fresh list, if there is one, and merges it by
 * key with the voices already playing. It then mixes block by block into a mono buffer and copies
 * that to each channel. Playing positions and gains are touched only on the rendering side, so
 * they need no lock.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {
constexpr int kBlock = 1024;
}

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    mono_.resize(kBlock);
    voices_.reserve(64);
    merged_.reserve(64);
    incoming_.reserve(64);
}

void Mixer::submit(std::vector<VoiceState> voices) {
    std::sort(voices.begin(), voices.end(), [](const VoiceState& a, const VoiceState& b) { return a.key < b.key; });
    std::lock_guard<std::mutex> lock(handOff_);
    submitted_.swap(voices);
    fresh_ = true;
}

void Mixer::takeSubmitted() {
    // Never block the audio thread: if the main thread holds the lock, take the list next buffer.
    if (!handOff_.try_lock()) return;
    bool fresh = fresh_;
    if (fresh) {
        // The swap hands the old list back, so its memory is freed by a later submit and not on
        // the audio thread.
        incoming_.swap(submitted_);
        fresh_ = false;
    }
    handOff_.unlock();
    if (!fresh) return;

    // Both lists are sorted by key: keep the voices still wanted, start the new ones.
    merged_.clear();
    size_t old = 0;
    for (const VoiceState& s : incoming_) {
        while (old < voices_.size() && voices_[old].state.key < s.key) ++old;
        if (old < voices_.size() && voices_[old].state.key == s.key) {
            // The copy keeps position, gain and finished, so a one-shot that has ended stays
            // silent while its key is still listed.
            Voice v = voices_[old];
            v.state = s;
            merged_.push_back(v);
        } else if (s.clip && !s.clip->pcm().empty()) {
            Voice v;
            v.state = s;
            v.gain = s.gain;
            merged_.push_back(v);
        }
    }
    voices_.swap(merged_);
}

void Mixer::mixVoice(Voice& v, float* mono, int frames) {
    const std::vector<int16_t>& s = v.state.clip->pcm();
    const double n = double(s.size());
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output steps 0.5 samples a frame; a negative pitch
    // counts as 0 and holds the position.
    const double step = double(v.state.clip->frequency()) / outputRate_ * std::max(0.0f, v.state.pitch);
    // Volume changes glide over the buffer instead of clicking.
    float gain = v.gain, target = v.state.gain, glide = (target - gain) / float(frames);
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        size_t a = size_t(pos);
        double frac = pos - double(a);
        float here = AudioClip::toFloat(s[a]);
        float next = a + 1 < s.size() ? AudioClip::toFloat(s[a + 1]) : (v.state.loop ? AudioClip::toFloat(s[0]) : 0.0f);
        float sample = frac == 0.0 ? here : float(here + (next - here) * frac);
        gain += glide;
        mono[i] += sample * gain;
        pos += step;
        if (pos >= n) {
            if (!v.state.loop) {
                v.finished = true;
                break;
            }
            // fmod keeps the overshoot, so the loop stays in time: position 100.5 in a clip of 100
            // samples resumes at 0.5.
            pos = std::fmod(pos, n);
        }
    }
    v.position = pos;
    v.gain = target;
}

void Mixer::render(float* out, int frames, int channels) {
    takeSubmitted();
    size_t active = 0;
    while (frames > 0) {
        int block = std::min(frames, kBlock);
        std::fill(mono_.begin(), mono_.begin() + block, 0.0f);
        // Counted afresh per block, so the number published is that of the last block.
        active = 0;
        for (Voice& v : voices_) {
            if (v.finished || v.state.paused) continue;
            mixVoice(v, mono_.data(), block);
            if (!v.finished) ++active;
        }
        for (int i = 0; i < block; ++i) {
            float x = std::clamp(mono_[size_t(i)], -1.0f, 1.0f);
            for (int c = 0; c < channels; ++c) out[i * channels + c] = x;
        }
        out += block * channels;
        frames -= block;
    }
    active_.store(active, std::memory_order_relaxed);
}
