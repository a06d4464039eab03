#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

// The way through a level for the autopilot: points along the road to the drop spot, in the
// level's space, and the speed to cruise at.
class AutopilotRoute : public Component {
public:
    std::vector<glm::vec3> waypoints;
    float cruiseSpeed = 44.0f;  // km/h

    // The route in world space.
    std::vector<glm::vec3> worldPoints() const;

    void fields(Fields& f) override;
};
