#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"

// Drifts at a velocity drawn on its first frame and spins about an axis of its own.
class ParralaxItem : public Component {
public:
    glm::vec3 minDirection{0.0f}, maxDirection{0.0f};
    glm::vec3 rotationAxis{0.0f, 0.0f, 1.0f};  // in its own space
    float rotationSpeed = 0.0f;                 // degrees per second
    float scale = 1.0f;                         // multiplies the drift

    glm::vec3 direction() const { return direction_; }

    void Start() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    glm::vec3 direction_{0.0f};
};
