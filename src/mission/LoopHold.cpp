#include "mission/LoopHold.h"

#include <algorithm>
#include <cmath>

#include "mission/GameManager.h"
#include "mission/SpeedChangerForLoop.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/vehicle/VehicleController.h"

void LoopHold::Start() {
    zones_.clear();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->Levels) return;
    for (SpeedChangerForLoop* zone : gm->Levels->GetComponentsInChildren<SpeedChangerForLoop>(true)) zones_.push_back(zone);
}

namespace {
// The loop's track: a sibling of its boost zone under the loop's object.
MeshCollider* trackOf(SpeedChangerForLoop& zone) {
    Object* loop = zone.gameObject().parent();
    return loop ? loop->GetComponentInChildren<MeshCollider>() : nullptr;
}

// Within the loop's own reach: on the track itself, or on the lanes just before and after it.
bool onLoop(SpeedChangerForLoop& zone, glm::vec3 p) {
    MeshCollider* track = trackOf(zone);
    if (!track) return false;
    const geometry::ShapeParams& s = track->shape;
    glm::vec3 local = track->transform().InverseTransformPoint(p);
    float side = s.width * 0.5f + 1.0f, ahead = s.radius + 2.0f;
    return local.x > -side && local.x < s.shift + side && std::fabs(local.z) < ahead && local.y > -1.0f &&
           local.y < 2.0f * s.radius + 2.0f;
}
}  // namespace

// The boost zone covers the run-up and the way up; the way down and out belong to the loop too.
SpeedChangerForLoop* LoopHold::zoneAround() const {
    glm::vec3 p = transform().position();
    for (const auto& zone : zones_) {
        if (!zone || !zone->isActiveAndEnabled()) continue;
        if (onLoop(*zone, p)) return zone.get();
        auto* box = zone->gameObject().GetComponent<BoxCollider>();
        if (!box) continue;
        glm::vec3 local = zone->transform().InverseTransformPoint(p) - box->center;
        if (glm::all(glm::lessThanEqual(glm::abs(local), box->size * 0.5f))) return zone.get();
    }
    return nullptr;
}

// The zone stands at the loop's entry, facing along it; the loop's track says how far to the
// right its exit lane runs.
void LoopHold::steerIntoLane(VehicleController& v, SpeedChangerForLoop& zone, bool exitLane) {
    float shift = 0.0f;
    if (MeshCollider* track = trackOf(zone)) shift = track->shape.shift;
    if (!exitLane) shift = 0.0f;
    Transform& frame = zone.transform();
    glm::vec3 local = frame.InverseTransformPoint(transform().position());
    glm::vec3 aim = transform().InverseTransformPoint(frame.TransformPoint({shift, 0.0f, local.z + 12.0f}));
    float angle = std::atan2(aim.x, std::max(aim.z, 0.5f));
    v.steerInput = std::clamp(angle / glm::radians(25.0f), -1.0f, 1.0f);
}

void LoopHold::FixedUpdate() {
    auto* v = gameObject().GetComponent<VehicleController>();
    holding_ = false;
    SpeedChangerForLoop* zone = v && v->externalInput && v->canControl ? zoneAround() : nullptr;
    if (!zone) {
        overTop_ = false;
        return;
    }
    holding_ = true;
    float up = transform().up().y;
    if (up < -0.5f) overTop_ = true;
    // On the ground: lined up with the entry lane before the loop, into the exit lane after it;
    // on the loop itself the wheel stays straight.
    v->steerInput = 0.0f;
    if (overTop_ ? up > 0.2f : up > 0.97f) steerIntoLane(*v, *zone, overTop_);
    // Full throttle up to the top; on the way out, back towards cruising speed.
    bool out = overTop_ && up > 0.9f;
    v->fuelInput = out ? 0.0f : 1.0f;
    v->brakeInput = out && v->speed > 60.0f ? 0.6f : 0.0f;
    v->handbrakeInput = 0.0f;
}
