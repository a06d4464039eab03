/*
 * Start fixes one velocity for the object's whole life; Update applies it and then the spin, both
 * scaled by the frame's time.
 */
#include "dressing/ParralaxItem.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/object/Random.h"
#include "platform/base/Clock.h"

void ParralaxItem::fields(Fields& f) {
    f("minDirection", minDirection)("maxDirection", maxDirection)("rotationAxis", rotationAxis)(
        "rotationSpeed", rotationSpeed)("scale", scale);
}

// Each component is drawn separately, so equal minimum and maximum values pin that component.
void ParralaxItem::Start() {
    float x = Random::Range(minDirection.x, maxDirection.x);
    float y = Random::Range(minDirection.y, maxDirection.y);
    float z = Random::Range(minDirection.z, maxDirection.z);
    direction_ = {x, y, z};
}

void ParralaxItem::Update() {
    float dt = Time::deltaTime();
    Transform& t = transform();
    // A direction of 2 with a scale of 0.5 drifts 1 unit a second; the scale does not touch the
    // spin.
    t.Translate(direction_ * dt * scale);
    // A zero axis names no turn at all.
    if (glm::length(rotationAxis) > 1e-6f && rotationSpeed != 0.0f)
        t.localRotation = t.localRotation * glm::angleAxis(glm::radians(rotationSpeed * dt), glm::normalize(rotationAxis));
}
