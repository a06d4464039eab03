#pragma once
#include <memory>
#include <vector>

#include "platform/render/MeshShape.h"
#include "platform/render/Renderer.h"

// A flat-shaded low-poly mesh in one colour. Renderers with the same shape are drawn together
// in one instanced batch, whatever their colours.
//   {"type": "MeshRenderer", "shape": "cylinder", "size": [0.4, 2, 0.4], "color": "#6B4226"}
// "emissive" names the colour of a surface that glows by itself (a lit window, a lamp's glass);
// it is kept for the renderer, which draws the plain colour for now.
class MeshRenderer : public Renderer {
public:
    MeshShape shape;
    glm::vec4 emissive{0.0f};  // none: alpha 0

    // The mesh; built on first use (nullptr, reported once, when the shape is bad).
    const geometry::MeshData* mesh();
    const std::string& meshKey();
    void setShape(const MeshShape& s);

    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    std::shared_ptr<const geometry::MeshData> mesh_;
    std::string key_;
    bool built_ = false;
};
