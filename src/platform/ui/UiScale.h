#pragma once

// How much larger than authored the player wants the on-screen UI, text and buttons alike (for a
// small screen, or one seen from the sofa). One choice per engine; every canvas scales by it.
namespace UiScale {
inline constexpr float kMin = 0.5f, kMax = 2.0f;
float get();             // 1 until set
void set(float scale);   // clamped to kMin..kMax; anything not a number leaves it at 1
}  // namespace UiScale
