#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

// Turns showroom models by dragging anywhere on the screen: sideways about RotationX's
// vertical axis, up and down about RotationY's horizontal axis.
class UIObjRotation : public Component {
public:
    Ref<Object> RotationX;
    Ref<Object> RotationY;
    float rotSpeed = 1.0f;  // degrees per pixel
    int rotType = 0;        // 0: no turning; 1: turning; anything else keeps CanRotationSoldier
    bool CanRotationSoldier = false;

    void Start() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    glm::vec2 currentPos_{0.0f};
    glm::vec2 previousPos_{0.0f};
    glm::vec2 difference_{0.0f};
};
