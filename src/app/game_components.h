#pragma once

class Engine;

// Every component type that content may name, the engine's and the game's, and the game's hooks
// on the engine's packages.
void registerGameComponents(Engine& engine);
