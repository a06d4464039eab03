#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

class MeshRenderer;
struct GpuMesh;

// The level's still meshes, already placed in the world, merged into a few buffers: one per
// cell of the ground (and apart, the big surfaces, lit per pixel). A frame costs one look at
// each member (has it moved, changed colour, gone?) and no other work until a member changes;
// then its batch is built again without it, and the renderer goes back to being drawn as an
// instance. Within a batch the members lie largest first, each once in full and once as its
// stand-in, so that one range of each draws what is big enough on the screen: in full from 8
// pixels across, as a stand-in from 2, not at all below.
class StaticGeometry {
public:
    StaticGeometry() = default;
    ~StaticGeometry();
    StaticGeometry(const StaticGeometry&) = delete;
    StaticGeometry& operator=(const StaticGeometry&) = delete;

    // True when the renderer, as it is now, is drawn by a batch; false when it has left its batch
    // or is in none.
    bool holds(MeshRenderer& renderer, const glm::vec4& color);
    // Takes a renderer in from the next build; `perPixel` for the big surfaces.
    void add(MeshRenderer& renderer, const GpuMesh& mesh, bool perPixel);
    // Builds again the batches that gained or lost members this frame.
    void update();

    struct Draw {
        GLuint vao;
        GLsizei first, count;  // indices
        int members;           // drawn, in full or as stand-ins
        FrameContext::LightSet lights;
    };
    // The ranges to draw this frame, for the vertex-lit batches or the big surfaces.
    void collect(const FrameContext& frame, bool perPixel, std::vector<Draw>& out) const;
    int batchCount() const { return int(batches_.size()); }

private:
    struct Batch {
        glm::ivec2 cell{0};
        bool perPixel = false;
        uint32_t build = 0;
        std::vector<MeshRenderer*> seen, joining;  // this frame's
        size_t members = 0;
        bool changed = false;
        GLuint vao = 0, vbo = 0, ibo = 0;
        glm::vec3 centre{0.0f};
        float radius = -1.0f;  // none drawn
        std::vector<float> radii;                      // the members', largest first
        std::vector<uint32_t> fullEnd, standInEnd;     // indices before member i (one more entry)
        uint32_t standInBase = 0;
    };
    void rebuild(Batch& b);

    std::vector<Batch> batches_;
    std::unordered_map<uint64_t, int> byCell_;
};
