#pragma once
#include <cstdint>

// The engine's clocks, kept in integer microseconds so that 50 frames of 0.02 s are exactly 1 s.
struct Clock {
    static constexpr int64_t kFixedStepUs = 20000;
    // A frame never simulates more than this (at most 50 fixed steps); the rest is dropped, so a
    // stalled or absurdly long frame cannot make the physics catch up forever.
    static constexpr int64_t kMaxFrameUs = 1000000;
    // The longest span a duration converts to (about 36,000 years): clock plus span never overflows.
    static constexpr int64_t kMaxSpanUs = int64_t(1) << 60;

    float scale = 1.0f;          // the global time scale; survives scene loads
    int64_t scaledUs = 0;        // scaled time since start
    int64_t realUs = 0;          // real time since start
    int64_t deltaUs = 0;         // this frame's scaled delta
    int64_t unscaledDeltaUs = 0; // this frame's real delta
    int64_t fixedAccUs = 0;      // scaled time not yet consumed by fixed steps
    int64_t frame = 0;
    bool inFixedStep = false;

    void advance(int64_t realDeltaUs);
};

inline float usToSeconds(int64_t us) { return static_cast<float>(static_cast<double>(us) * 1e-6); }
// Whole microseconds, within ±kMaxSpanUs; NaN is 0.
int64_t secondsToUs(double seconds);
