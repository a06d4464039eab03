#pragma once
#include <glm/glm.hpp>
#include "platform/object/Component.h"

// An orbit camera round `Holder`: dragging with either mouse button (or a finger) swings it round and up and
// down (the pitch kept within its limits), the scroll wheel brings it closer or further. A drag
// in the top-left corner, where on-screen controls sit, leaves it alone.
class CameraHolder : public Component {
public:
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kScrollStep = -20.0f;  // distance per unit of scroll
    static constexpr float kDragScale = 0.02f;
    static constexpr float kCornerWidth = 380.0f, kCornerHeight = 250.0f;  // at up to 200 dpi

    Ref<Object> Holder;
    float currDistance = 5.0f;
    float xRotate = 250.0f;
    float yRotate = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float prevDistance = 0.0f;

    float yaw() const { return x_; }
    float pitch() const { return y_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    bool inCorner(glm::vec2 pointer) const;
    void place();

    float x_ = 0.0f;  // yaw, degrees
    float y_ = 0.0f;  // pitch, degrees
};
