#pragma once

// Random draws for game code, from the current engine's seeded source.
namespace Random {
// A float uniformly between `a` and `b` (either may be the larger), both ends included.
float Range(float a, float b);
}  // namespace Random
