#pragma once
#include <glm/glm.hpp>

#include "platform/object/Ray.h"

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid for the calling frame
};

// Queries on the current engine's physics world.
namespace Physics {
// The nearest collider along the ray within `maxDistance` metres; triggers count too unless
// queriesHitTriggers is off. False when nothing is hit or there is no physics world.
bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
bool Raycast(const Ray& ray, RaycastHit& hit);  // no distance limit
extern bool queriesHitTriggers;
glm::vec3 gravity();
void setGravity(const glm::vec3& g);
}  // namespace Physics
