/*
 * Keeps the UI scale in the current engine's state; without an engine, reading gives 1 and setting
 * does nothing.
 */
#include "platform/ui/UiScale.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"

namespace {
struct UiScaleState {
    float scale = 1.0f;
};
}  // namespace

namespace UiScale {
float get() { return Engine::exists() ? Engine::current().state<UiScaleState>().scale : 1.0f; }

void set(float scale) {
    if (!Engine::exists()) return;
    // Tested first because std::clamp would let a NaN through; infinity also becomes 1, while 5 is
    // held at kMax.
    Engine::current().state<UiScaleState>().scale = std::isfinite(scale) ? std::clamp(scale, kMin, kMax) : 1.0f;
}
}  // namespace UiScale
