#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Orientation helpers in the engine's axes: forward +Z, up +Y, right +X.

// The orientation that looks along `forward` with its up leaning towards `up`. A zero forward
// gives no turn; a forward along `up` gives the plain turn from +Z onto it.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

// `from` turned towards `to` by at most `maxDegrees`, the short way round.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// The angles (x pitch, y yaw, z roll) in degrees, each in [-180, 180], that eulerDegrees turns
// back into `q`.
glm::vec3 eulerAnglesOf(const glm::quat& q);
