#pragma once

class ComponentRegistry;

// Every component type that content may name: the engine's and the game's.
void registerGameComponents(ComponentRegistry& registry);
