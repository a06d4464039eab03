#include "platform/object/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (!(length > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 side = glm::cross(up, f);
    if (!(glm::length(side) > 1e-6f)) {
        // The shortest turn from +Z onto the forward.
        if (f.z < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        glm::vec3 axis = glm::cross(glm::vec3(0, 0, 1), f);
        return glm::normalize(glm::quat(1.0f + f.z, axis.x, axis.y, axis.z));
    }
    glm::vec3 r = glm::normalize(side);
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float d = std::min(1.0f, std::fabs(glm::dot(from, to)));
    float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

glm::vec3 eulerAnglesOf(const glm::quat& q) {
    // eulerDegrees turns by yaw, then pitch, then roll: read them back off the turned axes.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    glm::vec3 right = m[0], up = m[1], forward = m[2];
    float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::fabs(forward.y) < 0.9999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {  // straight up or down: the roll folds into the yaw
        yaw = std::atan2(-right.z, right.x);
        roll = 0.0f;
    }
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}
