/*
 * Each late update reads the target's pose, eases the stored heading and the camera's own height
 * towards it, and hands both to one placing routine that sets position and view. The first update
 * with a target, and one that finds the camera too far away, goes straight to the resting place
 * instead. Without a target nothing moves.
 */
#include "platform/vehicle/VehicleFollowCamera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehiclePackage.h"

namespace {

// The vehicle's heading from its right-hand axis, which stays level through a vertical loop
// (its forward axis points straight up halfway round).
bool headingOf(const Transform& t, float& yaw) {
    glm::vec3 right = t.right();
    glm::vec3 ahead(right.z * -1.0f, 0.0f, right.x);  // right x up
    // The length shrinks as the right axis nears vertical, with the vehicle on its side. Then yaw
    // is left untouched, so callers keep the heading they passed in.
    if (glm::length(ahead) < 0.2f) return false;
    yaw = std::atan2(ahead.x, ahead.z);
    return true;
}

float approachAngle(float from, float to, float t) {
    // The remainder lies within half a turn either way, so the camera takes the short way round:
    // from 3.0 to -3.0 gives about +0.28, not -6.
    float d = std::remainder(to - from, glm::two_pi<float>());
    return from + d * t;
}

}  // namespace

void VehicleFollowCamera::Awake() {
    if (auto& choose = VehiclePackage::of(gameObject().engine()).followTarget)
        if (VehicleController* v = choose()) target = v;
}

void VehicleFollowCamera::snap() {
    VehicleController* v = target.get();
    if (!v) return;
    headingOf(v->transform(), yaw_);
    place(yaw_, v->transform().position().y + height);
    placed_ = true;
}

// Needs a target: both callers check it first.
void VehicleFollowCamera::place(float yaw, float y) {
    VehicleController* v = target.get();
    glm::vec3 at = v->transform().position();
    // The horizontal distance is exact on every call; only heading and height lag behind.
    glm::vec3 pos = at - glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * distance;
    pos.y = y;
    transform().setPosition(pos);
    transform().LookAt(at + glm::vec3(0.0f, lookAtHeight, 0.0f));
}

void VehicleFollowCamera::LateUpdate() {
    VehicleController* v = target.get();
    if (!v) return;
    glm::vec3 at = v->transform().position();
    glm::vec3 me = transform().position();
    // The resting offset is added to the limit: with the defaults the camera jumps beyond 40 + 7 +
    // 3 = 50.
    if (!placed_ || glm::length(at - me) > snapDistance + distance + height) return snap();
    float dt = Time::deltaTime();
    // Starting from the current heading means a failed reading asks for no turn.
    float wanted = yaw_;
    headingOf(v->transform(), wanted);
    // The cap at 1 stops a long frame from overshooting: at damping 3, 0.02 s covers 6% of the
    // gap, and 0.5 s all of it.
    yaw_ = approachAngle(yaw_, wanted, std::min(1.0f, rotationDamping * dt));
    float y = me.y + (at.y + height - me.y) * std::min(1.0f, heightDamping * dt);
    place(yaw_, y);
}

void VehicleFollowCamera::fields(Fields& f) {
    f("target", target)("distance", distance)("height", height)("lookAtHeight", lookAtHeight);
    f("heightDamping", heightDamping)("rotationDamping", rotationDamping)("snapDistance", snapDistance);
}
