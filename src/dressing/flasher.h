#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"

class CanvasGroup;
class Light;
class MeshRenderer;
class SpriteRenderer;

// Flashes what its own object shows between a start colour and yellow: a sprite from grey, a
// mesh and a light from red, a UI group's opacity from 0.6 to 1. The ramp rises and falls once
// every 2 / speed seconds of game time; a speed of 0 holds the start colour.
class flasher : public Component {
public:
    static constexpr glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};

    float speed = 0.0f;  // ramps per second

    void Start() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    Ref<SpriteRenderer> sprite_;
    Ref<MeshRenderer> mesh_;
    Ref<Light> light_;
    Ref<CanvasGroup> group_;
};

// 0 at t = 0, rising to `length` and falling back to 0 every 2 × length.
float pingPong(float t, float length);
