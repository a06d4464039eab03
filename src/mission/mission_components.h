#pragma once

class ComponentRegistry;

// The mission scene's component types, and the game's hooks on the vehicle package.
void registerMissionComponents(ComponentRegistry& registry);
