#pragma once
#include <cstdint>

// The engine's clocks, kept in integer microseconds so that 50 frames of 0.02 s are exactly 1 s.
struct Clock {
    static constexpr int64_t kFixedStepUs = 20000;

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
int64_t secondsToUs(double seconds);
