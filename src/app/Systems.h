#pragma once

class Engine;

// Adds the engine's systems in frame order: input and window, physics, UI, audio, rendering.
// Headless engines get the null backends of each.
void addSystems(Engine& engine);
