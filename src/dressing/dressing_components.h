#pragma once

class ComponentRegistry;

// The scene dressing's component types: decorations in the sky, movers and animation helpers.
void registerDressingComponents(ComponentRegistry& registry);
