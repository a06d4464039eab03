#pragma once

class ComponentRegistry;

// The engine's own component types (colliders, UI, audio, animation...).
void registerPlatformComponents(ComponentRegistry& registry);
