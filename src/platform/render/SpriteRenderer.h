#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

struct Sprite;

// A sprite in the 3D scene, `size` world units across. A billboard always faces the camera;
// otherwise the sprite lies in the object's own x-y plane.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;  // none: the plain square
    glm::vec2 size{1.0f};
    bool billboard = true;
    bool additive = false;  // glows: adds its light instead of covering what is behind

    static const std::vector<SpriteRenderer*>& enabledRenderers();
    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;
};
