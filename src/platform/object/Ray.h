#pragma once
#include <glm/glm.hpp>

// A half-line in world space: from a camera through a screen point, for ray casts.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};
