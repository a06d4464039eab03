/*
 * Keeps a process-wide list of the enabled virtual cameras, picks the live one from it, and works
 * out where a camera wants to stand and look. Poses are computed on demand from the Follow and
 * LookAt targets; no transform is moved here.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/object/Object.h"

namespace {
std::vector<VirtualCamera*>& enabledList() {
    static std::vector<VirtualCamera*> list;
    return list;
}
// Grows with each enable, so switching a camera off and on again makes it the newest among equals.
long long g_serial = 0;
}  // namespace

void VirtualCamera::OnEnable() {
    enableSerial_ = ++g_serial;
    enabledList().push_back(this);
}
void VirtualCamera::OnDisable() { std::erase(enabledList(), this); }

VirtualCamera* VirtualCamera::live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : enabledList())
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enableSerial_ > best->enableSerial_))
            best = v;
    return best;
}

glm::vec3 VirtualCamera::desiredPosition() const {
    Object* follow = Follow.get();
    if (!follow) return transform().position();
    // Turn the offset with the target's heading only, so the view does not roll with it.
    glm::vec3 fwd = follow->transform.forward();
    // A heading of 0 faces +Z. A target facing +X gives a quarter turn, which takes the offset (0,
    // 3, -8) to (-8, 3, 0), still behind it.
    float yaw = std::atan2(fwd.x, fwd.z);
    return follow->transform.position() + glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * followOffset;
}

glm::quat VirtualCamera::desiredRotation() const {
    Object* target = LookAt.get();
    if (!target) return transform().rotation();
    glm::vec3 dir = target->transform.position() - desiredPosition();
    // Normalizing a direction this short could give NaN, so the camera keeps its own rotation.
    if (glm::length(dir) < 1e-5f) return transform().rotation();
    // Within about 2.6 degrees of vertical, the Y axis is nearly parallel to the view and cannot
    // fix the roll, so Z serves as up.
    glm::vec3 up = std::fabs(glm::normalize(dir).y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAt(-glm::normalize(dir), up);  // quatLookAt looks down -Z; we look down +Z
}

void VirtualCamera::fields(Fields& f) {
    f("priority", priority)("LookAt", LookAt)("Follow", Follow)("followOffset", followOffset)("fieldOfView",
                                                                                           fieldOfView);
}
