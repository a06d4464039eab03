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
    glm::vec4 emissive{0.0f};  // change it with setEmissive once the renderer is enabled
    void setEmissive(const glm::vec4& glow);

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
        glm::vec4 bakedColor{0.0f}, bakedEmissive{0.0f};
    };
    DrawSlot drawSlot;

    static const std::vector<MeshRenderer*>& enabledRenderers();
    // The enabled renderers that are not part of the static geometry: those the mesh pass looks
    // at each frame.
    static const std::vector<MeshRenderer*>& looseRenderers();

    // Drawn from now on by a batch of the static geometry: `stale` (the batch's flag for it) is set
    // by any change (a move of its transform or a parent's, its colour, glow or shape, switching it
    // off, its end) and `member` (its place in the batch's list) cleared at its end. False when it
    // cannot be (another renderer on its object watches the transform), and it stays loose.
    bool makeStill(bool* stale, MeshRenderer** member);
    // Back among the loose renderers (if enabled), out of any batch.
    void makeLoose();
    bool still() const { return stale_ != nullptr; }

    ~MeshRenderer() override;

    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    std::shared_ptr<const geometry::MeshData> mesh_;
    std::string key_;
    bool built_ = false;
    uint32_t shapeVersion_ = 0;
    bool enabled_ = false;
    size_t looseSlot_ = 0;
    bool loose_ = false;
    bool* stale_ = nullptr;
    MeshRenderer** member_ = nullptr;
    void leaveLoose();
    void markStale() {
        if (stale_) *stale_ = true;
    }
};
