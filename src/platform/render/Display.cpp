/*
 * Reads and writes the display choices held in the current engine's state, or in a static fallback
 * while there is no engine.
 */
#include "platform/render/Display.h"

#include <algorithm>

#include "platform/object/Engine.h"

namespace {
DisplayState& state() {
    static DisplayState withoutEngine;
    return Engine::exists() ? Engine::current().state<DisplayState>() : withoutEngine;
}
}  // namespace

namespace Display {
bool fullscreen() { return state().fullscreen; }
void setFullscreen(bool on) { state().fullscreen = on; }
int frameCap() { return state().frameCap; }
// -5 becomes 0 (uncapped), 5000 becomes 1000.
void setFrameCap(int fps) { state().frameCap = std::clamp(fps, kUncapped, 1000); }
glm::ivec2 windowSize() { return state().windowSize; }
}  // namespace Display
