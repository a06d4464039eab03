/*
 * Drives the mission's sleigh along a route by writing the inputs of its VehicleController. Start
 * measures the route and notes where the obstacles lie along it. Each physics step then finds the
 * sleigh's place on the route, steers at a point further on, shifted sideways around obstacles,
 * and sets throttle and brake for the coming bend. A system at the end attaches the autopilot once
 * the sleigh exists.
 */
#include "mission/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mission/AutopilotHandicap.h"
#include "mission/AutopilotRoute.h"
#include "mission/GameManager.h"
#include "mission/GameOver.h"
#include "mission/LoopHold.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/System.h"
#include "platform/object/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace {
// Height is left out, so all distances along the route are measured on the ground plane.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void Autopilot::fields(Fields& f) {
    f("lookAhead", lookAhead)("clearance", clearance)("obstacleRange", obstacleRange);
}

void Autopilot::Start() {
    route_.clear();
    arc_.clear();
    if (auto* route = gameObject().engine().FindObjectOfType<AutopilotRoute>()) {
        route_ = route->worldPoints();
        cruise_ = route->cruiseSpeed;
    }
    float s = 0;
    for (size_t i = 0; i < route_.size(); ++i) {
        // arc_[i] is the distance from the start to point i: steps of 5 and 6 give 0, 5, 11. It
        // stays as long as route_ and never decreases, which the search in pointAt relies on.
        if (i > 0) s += flatDistance(route_[i - 1], route_[i]);
        arc_.push_back(s);
    }
    findObstacles();
}

void Autopilot::findObstacles() {
    obstacles_.clear();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->Levels || route_.size() < 2) return;
    // Whether an obstacle is active is not tested here, because sidestep asks at every step.
    for (GameOver* g : gm->Levels->GetComponentsInChildren<GameOver>(true)) {
        float right = 0;
        float along = locate(g->transform().position(), &right);
        // locate moves segment_, so it is reset to keep one obstacle's place from steering the
        // next search, or the sleigh's first one.
        segment_ = 0;
        obstacles_.push_back({&g->gameObject(), along, right});
    }
}

// Returns how far along the route the nearest point to p lies, and optionally p's signed offset to
// the right. It searches near the last segment found, so the sleigh keeps to its own stretch where
// the route passes close to itself. From segment 20 it tries 18 to 29.
float Autopilot::locate(const glm::vec3& p, float* right) {
    auto nearestOn = [&](size_t from, size_t to, float& best, size_t& bestSeg) {
        float bestS = 0;
        for (size_t i = from; i < to && i + 1 < route_.size(); ++i) {
            glm::vec2 a(route_[i].x, route_[i].z), b(route_[i + 1].x, route_[i + 1].z), q(p.x, p.z);
            glm::vec2 ab = b - a;
            float len2 = glm::dot(ab, ab);
            // A zero-length segment counts as its first point, which avoids dividing by zero.
            float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            float d = glm::length(a + ab * t - q);
            if (d < best) {
                best = d;
                bestSeg = i;
                bestS = arc_[i] + t * std::sqrt(len2);
            }
        }
        return bestS;
    };
    float best = std::numeric_limits<float>::max();
    size_t seg = segment_;
    float s = nearestOn(segment_ > 2 ? segment_ - 2 : 0, segment_ + 10, best, seg);
    if (best > 15.0f) {  // put back at a checkpoint, or thrown off the road: look everywhere
        best = std::numeric_limits<float>::max();
        s = nearestOn(0, route_.size(), best, seg);
    }
    segment_ = seg;
    if (right) *right = glm::dot(p - pointAt(s), rightAt(s));
    return s;
}

glm::vec3 Autopilot::pointAt(float s) const {
    if (route_.empty()) return transform().position();
    if (s >= arc_.back()) return route_.back();
    // Finds the first point beyond s. With distances 0, 5, 11 and s = 8 that is index 2, and t = 3
    // / 6 puts the result halfway. The early return above keeps the index inside the list.
    size_t i = std::upper_bound(arc_.begin(), arc_.end(), s) - arc_.begin();
    i = std::max<size_t>(i, 1);
    float span = arc_[i] - arc_[i - 1];
    float t = span > 0 ? (s - arc_[i - 1]) / span : 0.0f;
    return route_[i - 1] + (route_[i] - route_[i - 1]) * t;
}

glm::vec3 Autopilot::rightAt(float s) const {
    glm::vec3 ahead = pointAt(s + 1.0f) - pointAt(std::max(0.0f, s - 1.0f));
    glm::vec2 h(ahead.x, ahead.z);
    if (glm::length(h) < 1e-4f) return glm::vec3(1, 0, 0);
    h = glm::normalize(h);
    // A quarter turn of the heading: facing +z gives +x.
    return glm::vec3(h.y, 0.0f, -h.x);
}

// Each obstacle close to the route, from a little behind to `obstacleRange` ahead, asks for a
// line `clearance` away from its centre, on the side of the route it leaves more room on.
float Autopilot::sidestep() const {
    float step = 0;
    for (const Obstacle& o : obstacles_) {
        if (!o.object || !o.object->activeInHierarchy()) continue;
        if (o.along < progress_ - 6.0f || o.along > progress_ + obstacleRange) continue;
        if (std::fabs(o.right) >= clearance) continue;
        // With a clearance of 3, an obstacle 1 to the right asks for -2 and one 1 to the left for
        // +2. One dead centre is passed on the right.
        float want = o.right > 0.0f ? o.right - clearance : o.right + clearance;
        // The largest shift wins; shifts are not added, so obstacles on both sides do not cancel
        // out.
        if (std::fabs(want) > std::fabs(step)) step = want;
    }
    return step;
}

void Autopilot::FixedUpdate() {
    auto* v = gameObject().GetComponent<VehicleController>();
    if (!v || !v->isActiveAndEnabled() || route_.size() < 2) return;
    v->externalInput = true;
    if (!v->canControl) return;  // stopped for the delivery: hands off

    Transform& me = transform();
    // Must come before sidestep, which picks obstacles by progress_.
    progress_ = locate(me.position());
    float dt = Time::deltaTime();

    float ahead = progress_ + lookAhead;
    glm::vec3 aim = me.InverseTransformPoint(pointAt(ahead) + rightAt(ahead) * sidestep());
    // In local space z is forward and x is right. The floor of 0.5 keeps the angle below 90
    // degrees even when the point is behind.
    float angle = std::atan2(aim.x, std::max(aim.z, 0.5f));
    // Full lock is reached at 25 degrees; 10 degrees gives 0.4.
    v->steerInput = std::clamp(angle / glm::radians(25.0f), -1.0f, 1.0f);

    // Slower into bends: look further ahead and compare headings.
    glm::vec3 far = me.InverseTransformPoint(pointAt(progress_ + lookAhead * 3));
    float bend = std::fabs(std::atan2(far.x, std::max(far.z, 0.5f)));
    // A bend of 18 degrees takes off a fifth, so a cruise of 50 becomes 40. The cut stops at 45
    // percent.
    float wanted = cruise_ * (1.0f - std::min(0.45f, bend / glm::radians(90.0f)));
    float gap = wanted - v->speed;
    // With 40 wanted, 37 gets full throttle, 39 gets 0.4 and 43 coasts. Braking starts only beyond
    // 6 too fast, so throttle and brake never overlap.
    v->fuelInput = gap > 2.0f ? 1.0f : gap > 0.0f ? 0.4f : 0.0f;
    // Far too fast (out of a boosted loop): hard on the brakes before the next bend.
    v->brakeInput = gap < -20.0f ? 1.0f : gap < -6.0f ? 0.5f : 0.0f;
    v->handbrakeInput = 0.0f;

    // Caught on something with the throttle open: back to the last checkpoint, as a player would.
    stuckSeconds_ = v->speed < 1.0f && v->fuelInput > 0.0f ? stuckSeconds_ + dt : 0.0f;
    if (stuckSeconds_ > 4.0f) {
        stuckSeconds_ = 0.0f;
        if (GameManager* gm = GameManager::Instance()) gm->OnClickButton_SleighPositionChange();
    }
}

namespace {
// Each frame, before the Starts: gives the mission's sleigh an autopilot once it exists.
class AutopilotSystem : public System {
public:
    AutopilotSkill skill;

    void beginFrame() override {
        GameManager* gm = GameManager::Instance();
        // The check for an existing Autopilot means each sleigh is fitted once, although this runs
        // every frame.
        if (!gm || !gm->Sleigh || gm->Sleigh->GetComponent<Autopilot>()) return;
        gm->Sleigh->AddComponent<Autopilot>();
        gm->Sleigh->AddComponent<LoopHold>();
        // With no delay and full throttle there is nothing to hold back, so no handicap is added.
        if (skill.reactionDelay <= 0.0f && skill.throttleShare >= 1.0f) return;
        auto* hands = gm->Sleigh->AddComponent<AutopilotHandicap>();
        hands->reactionDelay = skill.reactionDelay;
        hands->throttleShare = skill.throttleShare;
    }
};
}  // namespace

// A second call reuses the system and only replaces the skill. A sleigh already fitted keeps the
// values it was given.
void addAutopilot(Engine& engine, AutopilotSkill skill) {
    auto* system = engine.system<AutopilotSystem>();
    if (!system) system = &engine.addSystem(std::make_unique<AutopilotSystem>());
    system->skill = skill;
}
