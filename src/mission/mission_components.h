#pragma once

class ComponentRegistry;
class Engine;

// The mission scene's component types.
void registerMissionComponents(ComponentRegistry& registry);

// What the mission adds to an engine's vehicle package: the sleigh as the follow camera's
// target, the class-wide reference to the vehicle, Santa riding while a control is held.
void installMissionHooks(Engine& engine);
