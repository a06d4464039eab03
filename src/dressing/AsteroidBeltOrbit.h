#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

class SpriteRenderer;

// One asteroid of a belt: circles `pivotObject` at the distance it started from, in the plane
// across `direction1`'s forward direction. `direction1` (the belt) is the working value: each
// asteroid in turn sets its orientation and reads its right axis.
class AsteroidBeltOrbit : public Component {
public:
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Object> pivotObject;
    Ref<Object> direction1;
    float speed = 1.0f;     // degrees per second
    float distance = 0.0f;  // measured on the first frame
    float offset = 0.0f;    // starting angle, degrees

    float totalRotation() const { return totalRotation_; }

    void Start() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    float totalRotation_ = 0.0f;
    glm::vec3 startingForward_{0.0f, 0.0f, 1.0f};
    glm::quat facing_{1.0f, 0.0f, 0.0f, 0.0f};  // facing startingForward, world up as the hint
    bool orbiting_ = false;
};
