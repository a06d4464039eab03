/*
 * Each Update turns the helper first and then places this object out along its right axis, so the
 * helper's rotation is the only record of where on the circle it is.
 */
#include "dressing/Orbit2D.h"

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/base/Clock.h"

void Orbit2D::fields(Fields& f) {
    f("pivotObject", pivotObject)("speed", speed)("distance", distance)("direction1", direction1);
}

void Orbit2D::Awake() {
    // Without a pivot the distance keeps the value it had.
    if (pivotObject) distance = glm::distance(transform().position(), pivotObject->transform.position());
}

void Orbit2D::Update() {
    if (!pivotObject || !direction1) return;
    Transform& turn = direction1->transform;
    turn.Rotate({0.0f, 0.0f, speed * Time::deltaTime()});
    transform().setPosition(pivotObject->transform.position() + turn.right() * distance);
}
