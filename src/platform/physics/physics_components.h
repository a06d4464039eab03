#pragma once

class ComponentRegistry;

// Colliders, bodies and the character controller, by the names content uses.
void registerPhysicsComponents(ComponentRegistry& registry);
