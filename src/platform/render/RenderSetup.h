#pragma once
#include <string>

#include "platform/render/Window.h"

class Engine;

// The presentation systems in their frame order. Headless: the UI system only (pointer events,
// fades and layout work without a window). With a window: the window, the immediate panel and
// the renderer too. Returns false (logged) when the window or its OpenGL context cannot be made;
// the engine then runs as if headless.
bool addRenderSystems(Engine& engine, bool headless, const WindowOptions& options = {});
