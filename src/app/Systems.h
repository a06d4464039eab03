#pragma once
#include <string>

#include "platform/render/Window.h"

class Engine;

// The systems every engine of the game starts with: input, the preference store at `prefsPath`
// (":memory:" for a throw-away one; saved whenever the window loses focus) and the content under
// `contentRoot`.
void addCoreSystems(Engine& engine, const std::string& contentRoot, const std::string& prefsPath);

// Adds the engine's systems: window and rendering, UI, physics, audio, the ad networks.
// Headless engines get the null backends of each.
void addSystems(Engine& engine, const WindowOptions& window = {});

// The advertising service with the game's two networks: the house videos and the promotion
// cards, both made from content on this machine.
void addAdNetworks(Engine& engine);
