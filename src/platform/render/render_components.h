#pragma once

class ComponentRegistry;

// Cameras, virtual cameras, mesh and sprite renderers, lights, particles and scene lighting.
void registerRenderComponents(ComponentRegistry& registry);
