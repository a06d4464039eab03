#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for the game's synthesised sounds: a buffer that notes are added into, and a few
// instruments (struck bells, sleigh bells, plucked bass, brass-like tones, filtered noise).
namespace synth {

constexpr int kRate = 44100;

double midiHz(double note);  // 69 = A4 = 440 Hz

// A mono buffer. A looping one wraps the tails of late notes round to its start, so that the loop
// joins without a click.
class Track {
public:
    Track(double seconds, bool loop);
    long size() const { return long(s_.size()); }
    bool loop() const { return loop_; }
    float& at(long i) { return s_[size_t(i)]; }
    void add(long index, float v);           // wraps or drops outside the buffer
    void mix(const std::vector<float>& sound, double at, float gain);
    long index(double seconds) const { return long(seconds * kRate + 0.5); }
    std::vector<float> finish(float peak);  // scaled so that the loudest sample is `peak`

private:
    std::vector<float> s_;
    bool loop_;
};

// A small fast random source, so that every run synthesises the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next();                          // -1..1
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// One exponentially decaying sine: frequency ratio to the note, amplitude, decay time (s).
struct Partial {
    double ratio, amp, decay;
};

// A struck sound: damped sines started together (bells, plucks, thumps). After `hold` seconds a
// damper stops it within a few hundredths of a second, as a player's hand or pedal would.
constexpr double kRingOut = 1e9;
void strike(Track& t, double at, double hz, double gain, const Partial* partials, int count,
            double attack = 0.002, double hold = kRingOut);
template <int N>
void strike(Track& t, double at, double hz, double gain, const Partial (&p)[N], double attack = 0.002,
            double hold = kRingOut) {
    strike(t, at, hz, gain, p, N, attack, hold);
}

void glockenspiel(Track& t, double at, double hz, double gain, double hold = kRingOut);
void celesta(Track& t, double at, double hz, double gain, double hold = kRingOut);
void bass(Track& t, double at, double hz, double gain, double hold = kRingOut);
void sleighBells(Track& t, double at, double gain, Noise& rng);  // one shake of a strap of bells
void hoof(Track& t, double at, double gain, Noise& rng);

// A held tone with harmonics: attack, release, brightness (weight of the upper harmonics),
// a frequency glide and vibrato.
struct Tone {
    double attack = 0.01, release = 0.05;
    int harmonics = 6;
    bool oddOnly = false;
    double brightStart = 0.5, brightEnd = 0.5;  // brightness over the note
    double glideTo = 0.0;                       // end frequency (0: none)
    double vibratoHz = 0.0, vibratoDepth = 0.0; // depth as a fraction of the frequency
    double wahHz = 0.0;                         // brightness wobble
};
void tone(Track& t, double at, double duration, double hz, double gain, const Tone& shape);

// Band-passed noise whose centre moves from `fromHz` through `peakHz` to `toHz`.
void sweep(Track& t, double at, double duration, double fromHz, double peakHz, double toHz, double gain,
           Noise& rng);

// A vowel "o" sung at `hz` falling to `toHz`, breathy at its start.
void voiceHo(Track& t, double at, double duration, double hz, double toHz, double gain, Noise& rng);

}  // namespace synth
