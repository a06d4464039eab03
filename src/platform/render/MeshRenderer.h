#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/MeshShape.h"
#include "platform/render/Renderer.h"

// A flat-shaded low-poly mesh in one colour, lit by the sun, the sky and the nearest point and
// spot lights. Renderers with the same shape are drawn together, whatever their colours; those
// that stay still are merged into the level's static geometry.
//   {"type": "MeshRenderer", "shape": "cylinder", "size": [0.4, 2, 0.4], "color": "#6B4226"}
// "emissive": a colour the surface glows in whatever the light (lit windows, lantern glass, lamp
// heads); none by default.
class MeshRenderer : public Renderer {
public:
    MeshShape shape;
    glm::vec4 emissive{0.0f};

    bool glows() const { return emissive.r + emissive.g + emissive.b > 0.0f; }

    // The mesh; built on first use (nullptr, reported once, when the shape is bad).
    const geometry::MeshData* mesh();
    const std::string& meshKey();
    void setShape(const MeshShape& s);
    // Raised by every change of shape.
    uint32_t shapeVersion() const { return shapeVersion_; }

    // The renderer's own bookkeeping, kept here so that the mesh pass finds it without a lookup.
    struct DrawSlot {
        const void* mesh = nullptr;   // the pass's mesh for this shape
        uint32_t shapeVersion = ~0u;  // of the shape `mesh` was found for
        uint64_t changeCount = ~0ull; // of the transform when last seen
        int stillFrames = 0;          // frames in a row it has not moved
        int moves = 0;                // times it left the static geometry for moving
        int batch = -1;               // the static batch it is part of, or -1
        uint32_t batchBuild = 0;      // ...as that batch was built
        glm::vec4 bakedColor{0.0f}, bakedEmissive{0.0f};
    };
    DrawSlot drawSlot;

    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    std::shared_ptr<const geometry::MeshData> mesh_;
    std::string key_;
    bool built_ = false;
    uint32_t shapeVersion_ = 0;
};
