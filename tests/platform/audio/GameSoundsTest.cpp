/*
 * Judges the game's sounds by measuring their samples, without playing anything. Each clip is
 * fetched by name through AudioClip::Find, and the two helpers boil its samples down to one
 * number, a peak or the strength of a frequency, that a test can hold against a bound. A sound can
 * therefore be reshaped freely while its length, level, loop seam and melody stay within those
 * bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace {

// Gives 0 for an empty clip, which then fails the lower bound of 0.5. A NaN compares false in
// std::max and is passed over, so the caller has to test isfinite separately.
float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Strength of one frequency in a stretch of samples (Goertzel).
double power(const std::vector<float>& s, double fromSec, double lenSec, double hz) {
    size_t from = size_t(fromSec * synth::kRate), n = size_t(lenSec * synth::kRate);
    double w = 2.0 * std::cos(2.0 * M_PI * hz / synth::kRate), a = 0, b = 0;
    // A window reaching past the end of the clip is cut short, not read beyond it.
    for (size_t i = from; i < from + n && i < s.size(); ++i) {
        double c = s[i] + w * a - b;
        b = a;
        a = c;
    }
    // This is the squared magnitude, so the phase at which a note starts does not matter. It is
    // not divided by n: compare results for windows of equal length only.
    return a * a + b * b - w * a * b;
}

}  // namespace

TEST(GameSounds, EveryClipTheGameNamesIsThereAndSane) {
    struct Want {
        const char* name;
        float minSec, maxSec;
    };
    const Want wants[] = {{"Music/Jingle", 10, 20}, {"Win", 1, 4},         {"Lost", 1, 4},     {"Gift", 0.2f, 1.5f},
                          {"Warning", 0.5f, 2},      {"Arrow", 0.1f, 1},    {"Swoosh", 0.2f, 1}, {"SantaRide", 1, 4},
                          {"SleighBells", 0.5f, 3},  {"HoHoHo", 0.5f, 2.5f}, {"Click", 0.02f, 0.3f}};
    for (const Want& w : wants) {
        AudioClip* clip = AudioClip::Find(w.name);
        ASSERT_NE(clip, nullptr) << w.name;
        // power turns seconds into indexes with this rate, so its windows would miss the notes if
        // a clip had another.
        EXPECT_EQ(clip->frequency(), synth::kRate);
        EXPECT_GE(clip->length(), w.minSec) << w.name;
        EXPECT_LE(clip->length(), w.maxSec) << w.name;
        const auto& s = clip->samples();
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << w.name;
        EXPECT_LE(peak(s), 0.9f) << w.name << " leaves headroom for mixing";
        EXPECT_GE(peak(s), 0.5f) << w.name << " is not near silent";
    }
    EXPECT_EQ(AudioClip::Find("NoSuchClip"), nullptr);
}

TEST(GameSounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"Music/Jingle", "SantaRide", "SleighBells"}) {
        const auto& s = AudioClip::Find(name)->samples();
        // The jump across the seam is no larger than the sound's ordinary sample-to-sample steps.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
        // A clip faded to silence at both ends would pass the seam check above, so the last sample
        // must still be sounding.
        EXPECT_GT(std::fabs(s.back()), 1e-4f) << name << ": the tails of the last notes wrap round to the start";
    }
}

TEST(GameSounds, TheMusicPlaysTheJingleBellsTune) {
    const auto& s = AudioClip::Find("Music/Jingle")->samples();
    // Melody notes on the beat grid (0.3 s): "Jin-gle bells, jin-gle bells, jin-gle all the way".
    struct Onset {
        double beat;
        int midi;
    };
    const Onset tune[] = {{0, 76}, {1, 76}, {2, 76}, {4, 76}, {5, 76}, {6, 76}, {8, 76}, {9, 79}, {10, 72}, {11.5, 74},
                          {12, 76}, {16, 77}, {20, 77}, {21, 76}, {24, 76}, {25, 74}, {28, 74}, {30, 79}, {60, 72}};
    const int scale[] = {72, 74, 76, 77, 79};
    for (const Onset& o : tune) {
        int loudest = 0;
        double best = -1;
        for (int m : scale) {
            // The note just struck rings loudest of the scale, over the tails of the notes before.
            double p = power(s, o.beat * 0.3 + 0.01, 0.12, 440.0 * std::pow(2.0, (m - 69) / 12.0));
            if (p > best) best = p, loudest = m;
        }
        EXPECT_EQ(loudest, o.midi) << "beat " << o.beat;
    }
}
