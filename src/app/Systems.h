#pragma once

#include "platform/render/Window.h"

class Engine;

// Adds the engine's systems: window and rendering, UI, physics, audio. Headless engines get
// the null backends of each.
void addSystems(Engine& engine, const WindowOptions& window = {});
