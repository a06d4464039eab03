/*
 * Builds sounds sample by sample by adding notes into a Track. The instruments turn a start time
 * into a sample index and add to what is already there, so notes can overlap. Struck sounds go
 * through strike and its resonator loop, held tones sum harmonics, and the sweep and the voice
 * pass a source through band-pass filters. finish comes last, as it scales the buffer and moves it
 * out of the track.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
}  // namespace

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Rounds to the nearest sample and keeps at least one, so that wrapping by the size never divides
// by zero.
Track::Track(double seconds, bool loop) : s_(size_t(std::max(1.0, seconds * kRate + 0.5))), loop_(loop) {}

void Track::add(long i, float v) {
    long n = size();
    if (i < 0 || i >= n) {
        if (!loop_) return;
        i %= n;
        // The remainder takes the sign of the dividend: index -1 in a loop of 100 stays -1 and
        // becomes 99 here.
        if (i < 0) i += n;
    }
    s_[size_t(i)] += v;
}

std::vector<float> Track::finish(float peak) {
    float loudest = 0.0f;
    for (float v : s_) loudest = std::max(loudest, std::fabs(v));
    // A silent buffer is left as it is, since there is no peak to divide by.
    if (loudest > 0.0f)
        for (float& v : s_) v *= peak / loudest;
    return std::move(s_);
}

// A xorshift step: a state of zero would stay zero for good, which is why the constructor replaces
// a zero seed. Reading the bits as signed and dividing by 2^31 gives -1..1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(int32_t(state_)) * (1.0f / 2147483648.0f);
}

namespace {
// Pointers into strike's local arrays, valid only during the call to ring. zr and zi hold the
// running complex value, cr and ci its factor per sample, cs and sn the rotation without decay,
// and rd the decay factor once damped.
struct Resonators {
    double *zr, *zi, *cr, *ci, *cs, *sn, *rd;
};

// The sample loop for a fixed number of partials, so that their state stays in registers.
template <int M>
void ring(Track& t, const Resonators& r, long i, long len, long attackN, long holdN) {
    double zr[M], zi[M], cr[M], ci[M];
    for (int p = 0; p < M; ++p) zr[p] = r.zr[p], zi[p] = r.zi[p], cr[p] = r.cr[p], ci[p] = r.ci[p];
    long n = t.size();
    for (long k = 0; k < len; ++k) {
        // The damper changes only the decay factor. The running value and the rotation carry on,
        // so the wave has no jump at this point.
        if (k == holdN)
            for (int p = 0; p < M; ++p) cr[p] = r.rd[p] * r.cs[p], ci[p] = r.rd[p] * r.sn[p];
        double sum = 0.0;
        for (int p = 0; p < M; ++p) {
            // Summed before the product advances it, so each partial starts as a sine at zero.
            sum += zi[p];
            double nr = zr[p] * cr[p] - zi[p] * ci[p];
            zi[p] = zr[p] * ci[p] + zi[p] * cr[p];
            zr[p] = nr;
        }
        float v = float(sum);
        if (k < attackN) v *= float(k) / float(attackN);
        t.at(i) += v;
        if (++i == n) i = 0;
    }
}
}  // namespace

void strike(Track& t, double at, double hz, double gain, const Partial* partials, int count, double attack,
            double hold) {
    constexpr double kDamped = 0.03;  // decay time once the damper is down
    constexpr double kFloor = 1e-4;   // about -80 dB below full scale: inaudible under the rest
    constexpr int kMax = 8;
    long start = t.index(at);
    long attackN = std::max(1L, long(attack * kRate));
    long holdN = long(std::min(hold, 1e6) * kRate);
    long n = t.size();
    // Each sample multiplies every partial by r·e^{iω}: one complex product gives the sine and its
    // decay. The partials run side by side, so their independent products overlap in the CPU.
    double zr[kMax], zi[kMax], cr[kMax], ci[kMax], cs[kMax], sn[kMax], rd[kMax];
    int m = 0;
    long len = 0;
    for (int p = 0; p < count && m < kMax; ++p) {
        double f = hz * partials[p].ratio, amp = gain * partials[p].amp, decay = partials[p].decay;
        // Partials near half the sample rate would alias, so those from 19845 Hz up are skipped:
        // ratio 8.93 on a 2300 Hz note would be 20539 Hz.
        if (f >= kRate * 0.45 || std::fabs(amp) < kFloor) continue;
        double r = std::exp(-1.0 / (decay * kRate));
        // The smaller of the two, so the damper never lengthens a partial that already fades
        // faster.
        double damped = std::min(decay, kDamped);
        rd[m] = std::exp(-1.0 / (damped * kRate));
        cs[m] = std::cos(kTwoPi * f / kRate);
        sn[m] = std::sin(kTwoPi * f / kRate);
        cr[m] = r * cs[m];
        ci[m] = r * sn[m];
        zr[m] = amp;
        zi[m] = 0.0;
        double logAmp = std::log(std::fabs(amp) / kFloor);
        // The time to fall to kFloor is decay times logAmp. With amplitude 1 and decay 0.5 s that
        // is 0.5 * 9.21 = 4.6 s; with a hold of 1 s it is 1 + 0.03 * 9.21 = 1.28 s, and the
        // earlier end counts. The slowest partial sets the length for the whole strike.
        len = std::max(len, std::min(long(decay * kRate * logAmp), holdN + long(damped * kRate * logAmp)));
        ++m;
    }
    // A start past the end makes this negative, and ring then adds nothing.
    if (!t.loop()) len = std::min(len, n - start);
    len = std::min(len, n);  // a tail never laps a loop twice
    Resonators r{zr, zi, cr, ci, cs, sn, rd};
    // The count is known only at run time, so this picks the matching fixed-size loop; with no
    // partial left, nothing is added.
    switch (m) {
    case 1: ring<1>(t, r, start % n, len, attackN, holdN); break;
    case 2: ring<2>(t, r, start % n, len, attackN, holdN); break;
    case 3: ring<3>(t, r, start % n, len, attackN, holdN); break;
    case 4: ring<4>(t, r, start % n, len, attackN, holdN); break;
    case 5: ring<5>(t, r, start % n, len, attackN, holdN); break;
    case 6: ring<6>(t, r, start % n, len, attackN, holdN); break;
    case 7: ring<7>(t, r, start % n, len, attackN, holdN); break;
    case 8: ring<8>(t, r, start % n, len, attackN, holdN); break;
    default: break;
    }
}

void glockenspiel(Track& t, double at, double hz, double gain, double hold) {
    // Higher partials fade sooner, from 0.9 s down to 0.05 s, so the note starts bright and ends
    // close to a plain sine.
    static const Partial p[] = {{1.0, 1.0, 0.9}, {2.0, 0.28, 0.45}, {2.76, 0.22, 0.28},
                                {4.0, 0.07, 0.18}, {5.40, 0.09, 0.10}, {8.93, 0.04, 0.05}};
    strike(t, at, hz, gain, p, 0.002, hold);
}

void celesta(Track& t, double at, double hz, double gain, double hold) {
    static const Partial p[] = {{1.0, 1.0, 0.5}, {2.0, 0.22, 0.25}, {3.0, 0.07, 0.14}};
    strike(t, at, hz, gain, p, 0.004, hold);
}

void bass(Track& t, double at, double hz, double gain, double hold) {
    static const Partial p[] = {{1.0, 1.0, 0.42}, {2.0, 0.35, 0.22}, {3.0, 0.12, 0.12}};
    strike(t, at, hz, gain, p, 0.006, hold);
}

namespace {
// One shake rings a handful of small bells a few milliseconds apart, over a hiss of metal.
std::vector<float> renderShake(Noise& rng) {
    Track t(0.5, false);
    for (int b = 0; b < 7; ++b) {
        double when = rng.range(0.0f, 0.032f);
        double f = rng.range(2700.0f, 4600.0f);
        double d = rng.range(0.8f, 1.3f);
        Partial p[] = {{1.0, 1.0, 0.075 * d}, {1.51, 0.55, 0.05 * d}, {2.23, 0.3, 0.032 * d}};
        strike(t, when, f, rng.range(0.35f, 0.7f), p, 0.0005);
    }
    float low = 0.0f;
    for (long k = 0; k < long(0.045 * kRate); ++k) {
        float x = rng.next();
        // low follows the noise slowly, so x - low keeps only its high part, the hiss.
        low += 0.55f * (x - low);
        t.add(k, 0.35f * (x - low) * std::exp(-float(k) / (0.012f * kRate)));
    }
    return t.finish(1.0f);
}

// A few shakes made once and reused: a strap of bells never sounds quite the same twice.
const std::vector<std::vector<float>>& shakeBank() {
    // Built on the first call from a fixed seed, so the bank does not depend on the caller's
    // Noise.
    static const std::vector<std::vector<float>> bank = [] {
        Noise rng(1234);
        std::vector<std::vector<float>> out;
        for (int i = 0; i < 6; ++i) out.push_back(renderShake(rng));
        return out;
    }();
    return bank;
}
}  // namespace

void Track::mix(const std::vector<float>& sound, double at, float gain) {
    long start = index(at);
    long n = size();
    long len = long(sound.size());
    if (!loop_) len = std::min(len, n - start);
    // A sound longer than the loop is cut to one lap, so it never overlaps itself.
    len = std::min(len, n);
    long i = start % n;
    for (long k = 0; k < len; ++k) {
        s_[size_t(i)] += gain * sound[size_t(k)];
        if (++i == n) i = 0;
    }
}

void sleighBells(Track& t, double at, double gain, Noise& rng) {
    const auto& bank = shakeBank();
    // Stopping just short of the size keeps the index in range even when the source returns
    // exactly 1: six shakes give at most 5.999, hence 5.
    size_t pick = size_t(rng.range(0.0f, float(bank.size()) - 0.001f));
    t.mix(bank[pick], at, float(gain) * 0.6f);
}

void hoof(Track& t, double at, double gain, Noise& rng) {
    static const Partial p[] = {{1.0, 1.0, 0.035}, {2.4, 0.5, 0.02}, {4.1, 0.25, 0.012}};
    strike(t, at, rng.range(150.0f, 190.0f), gain, p, 0.001);
    long start = t.index(at);
    float low = 0.0f;
    for (long k = 0; k < long(0.02 * kRate); ++k) {
        // Here the low part of the noise is kept, a dull knock that dies away over the struck
        // partials.
        low += 0.15f * (rng.next() - low);
        t.add(start + k, float(gain) * 1.5f * low * std::exp(-float(k) / (0.006f * kRate)));
    }
}

void tone(Track& t, double at, double duration, double hz, double gain, const Tone& s) {
    long start = t.index(at);
    long len = long(duration * kRate);
    double phase = 0.0;
    for (long k = 0; k < len; ++k) {
        double time = double(k) / kRate;
        double u = time / duration;
        // The glide moves by equal ratios in equal times: from 400 to 200 Hz it passes 283 Hz
        // halfway, not 300.
        double f = s.glideTo > 0 ? hz * std::pow(s.glideTo / hz, u) : hz;
        if (s.vibratoDepth > 0) f *= 1.0 + s.vibratoDepth * std::sin(kTwoPi * s.vibratoHz * time);
        // Phase is accumulated, not computed from f * time, so the wave stays continuous while the
        // frequency moves.
        phase += kTwoPi * f / kRate;
        // The lowest of the three ramps wins, so a note shorter than attack plus release never
        // reaches full level.
        double env = std::min({1.0, time / s.attack, (duration - time) / s.release});
        double bright = s.brightStart + (s.brightEnd - s.brightStart) * u;
        if (s.wahHz > 0) bright *= 0.75 + 0.25 * std::sin(kTwoPi * s.wahHz * time);
        // Harmonics by the Chebyshev recurrence: one sin and one cos a sample.
        double s1 = std::sin(phase), c2 = 2.0 * std::cos(phase);
        double prev = 0.0, cur = s1, sum = 0.0, w = 1.0;
        for (int h = 1; h <= s.harmonics; ++h) {
            if (h * f >= kRate * 0.45) break;
            // Harmonic h weighs bright^(h-1) / h: at brightness 0.5 the third gets 0.25 / 3 =
            // 0.083. The weight and the recurrence also advance over skipped even harmonics, as
            // the next one needs both.
            if (!s.oddOnly || h % 2 == 1) sum += w * cur / h;
            w *= bright;
            double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        t.add(start + k, float(gain * env * sum));
    }
}

namespace {
// Chamberlin state-variable band-pass; stable below about a sixth of the sample rate.
struct BandPass {
    double low = 0, band = 0;
    double step(double x, double hz, double q) {
        // The cap holds the centre at about 6785 Hz, inside the stable range. A smaller q damps
        // less and rings more sharply.
        double f = 2.0 * std::sin(kPi * std::min(hz, kRate / 6.5) / kRate);
        low += f * band;
        double high = x - low - q * band;
        band += f * high;
        return band;
    }
};
}  // namespace

void sweep(Track& t, double at, double duration, double fromHz, double peakHz, double toHz, double gain,
           Noise& rng) {
    long start = t.index(at);
    long len = long(duration * kRate);
    BandPass bp;
    for (long k = 0; k < len; ++k) {
        double u = double(k) / len;
        // The centre reaches peakHz at 60% of the duration. The ratios need frequencies above
        // zero.
        double hz = u < 0.6 ? fromHz * std::pow(peakHz / fromHz, u / 0.6) : peakHz * std::pow(toHz / peakHz, (u - 0.6) / 0.4);
        // Zero at both ends and loudest at about 37% of the duration, before the centre frequency
        // peaks.
        double env = std::sin(kPi * std::pow(u, 0.7));
        t.add(start + k, float(gain * env * bp.step(rng.next(), hz, 0.5)));
    }
}

void voiceHo(Track& t, double at, double duration, double hz, double toHz, double gain, Noise& rng) {
    long start = t.index(at);
    long len = long(duration * kRate);
    BandPass f1, f2, f3;
    double phase = 0.0;
    for (long k = 0; k < len; ++k) {
        double time = double(k) / kRate;
        double u = time / duration;
        double f0 = hz * std::pow(toHz / hz, u) * (1.0 + 0.01 * std::sin(kTwoPi * 5.5 * time));
        phase += f0 / kRate;
        // Phase counts cycles and is kept in 0..1, which the sawtooth below maps to -1..1.
        phase -= std::floor(phase);
        double voiced = 2.0 * phase - 1.0;  // a sawtooth stands in for the vocal folds
        double breath = rng.next();
        double voicing = std::min(1.0, time / 0.06);
        // Breath gives way to voice over the first 60 ms: at 30 ms the mix is half sawtooth and
        // 0.44 noise.
        double x = voicing * voiced + (1.0 - voicing) * 0.8 * breath + 0.04 * breath;
        double env = std::min({1.0, time / 0.02, (duration - time) / 0.1});
        // Three filters run side by side on the same source, each with its own state, and their
        // resonances shape the vowel.
        double y = f1.step(x, 500, 0.18) + 0.55 * f2.step(x, 860, 0.2) + 0.12 * f3.step(x, 2450, 0.25);
        t.add(start + k, float(gain * env * y));
    }
}

}  // namespace synth
