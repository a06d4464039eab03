/*
 * Start fixes the axis, radius and starting angle; Update adds to the angle and works out the
 * position afresh from it, so rounding in the position does not build up. Without both references
 * at Start the asteroid never orbits.
 */
#include "dressing/AsteroidBeltOrbit.h"

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/object/Rotation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/base/Clock.h"

void AsteroidBeltOrbit::fields(Fields& f) {
    f("spriteRenderer", spriteRenderer)("pivotObject", pivotObject)("direction1", direction1)("speed", speed)(
        "distance", distance)("offset", offset);
}

void AsteroidBeltOrbit::Start() {
    if (!direction1 || !pivotObject) return;
    startingForward_ = direction1->transform.forward();
    // Taken once, because Update overwrites this rotation. Turning about the forward axis leaves
    // that axis as it was, so asteroids sharing the belt do not tilt each other's plane.
    facing_ = lookRotation(startingForward_);
    distance = glm::distance(transform().position(), pivotObject->transform.position());
    totalRotation_ = offset;
    orbiting_ = true;
}

void AsteroidBeltOrbit::Update() {
    if (!orbiting_ || !direction1 || !pivotObject) return;
    totalRotation_ += speed * Time::deltaTime();
    glm::quat turned = facing_ * glm::angleAxis(glm::radians(totalRotation_), glm::vec3(0, 0, 1));
    direction1->transform.setRotation(turned);
    // The belt's right axis as just set, without reading it back through its parents.
    transform().setPosition(pivotObject->transform.position() + turned * glm::vec3(distance, 0.0f, 0.0f));
}
