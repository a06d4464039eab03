#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/render/Material.h"

// Anything that draws in the 3D scene with a material: meshes and sprites.
class Renderer : public Component {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    glm::vec4 color() const { return material_.color; }
    void setColor(const glm::vec4& c) { material_.color = c; }

protected:
    Material material_;
};
