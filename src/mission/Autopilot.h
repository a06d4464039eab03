#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Engine;
class VehicleController;

// Drives the sleigh it sits on along the level's AutopilotRoute to the drop spot, steering
// round the obstacles on the way, through the vehicle's own inputs (as a player would press
// them). It lets go once the vehicle refuses control (the delivery's stop).
class Autopilot : public Component {
public:
    float lookAhead = 10.0f;    // metres along the route to aim at
    float clearance = 4.2f;     // metres kept between the sleigh's path and an obstacle's centre
    float obstacleRange = 35.0f;

    void Start() override;
    void FixedUpdate() override;
    void fields(Fields& f) override;

    // Metres along the route the sleigh has come (for tests and the benchmark).
    float progress() const { return progress_; }

private:
    // An obstacle as seen from the route: how far along, and how far to the right of it.
    struct Obstacle {
        Ref<Object> object;
        float along;
        float right;
    };
    void findObstacles();
    float locate(const glm::vec3& position, float* right = nullptr);  // arc length of the nearest route point
    glm::vec3 pointAt(float s) const;
    glm::vec3 rightAt(float s) const;
    float sidestep() const;  // metres to the right of the route that pass the obstacles ahead

    std::vector<glm::vec3> route_;
    std::vector<float> arc_;  // arc length at each route point
    std::vector<Obstacle> obstacles_;
    size_t segment_ = 0;
    float progress_ = 0.0f;
    float stuckSeconds_ = 0.0f;
    float cruise_ = 44.0f;
};

// How well the autopilot drives: as well as it can, or as a new player would (the command line's
// --novice), a quarter of a second late and never on full throttle (AutopilotHandicap).
struct AutopilotSkill {
    float reactionDelay = 0.0f;  // seconds
    float throttleShare = 1.0f;
    static AutopilotSkill novice() { return {0.25f, 0.85f}; }
};

// Puts an autopilot on every sleigh the mission creates (the command line's --autopilot).
void addAutopilot(Engine& engine, AutopilotSkill skill = {});
