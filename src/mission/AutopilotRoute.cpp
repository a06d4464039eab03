/*
 * Turns the waypoints into world positions through this object's transform, keeping their order,
 * so moving the object moves the whole route.
 */
#include "mission/AutopilotRoute.h"

#include "platform/content/Fields.h"
#include "platform/object/Object.h"

void AutopilotRoute::fields(Fields& f) { f("waypoints", waypoints)("cruiseSpeed", cruiseSpeed); }

std::vector<glm::vec3> AutopilotRoute::worldPoints() const {
    std::vector<glm::vec3> out;
    out.reserve(waypoints.size());
    for (const glm::vec3& p : waypoints) out.push_back(transform().TransformPoint(p));
    return out;
}
