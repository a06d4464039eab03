#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

class MeshRenderer;
struct GpuMesh;

// The level's still meshes, already placed in the world and lit by the sky and the sun, merged
// into a few buffers: one per cell of the ground (and apart, each big surface, cut into triangles
// small enough to be fogged at their corners and drawn by the patches of ground in sight). Its
// members are not looked at from frame to frame: each has a flag in its batch that any change of
// it sets (a move, a colour, switched off, gone), so that a frame costs a look at those flags and
// no other work until a member changes; then its batch is built again without it, and the
// renderer goes back to being drawn as an instance. Within a batch the members lie largest first,
// each once in full, once as its stand-in and once as a dot. Each member is drawn by its own size
// on the screen where it stands: in full from 12 pixels across, as a stand-in of a dozen
// triangles from 6, as a dot of its size from 2, not at all below, nor when it is out of sight;
// neighbours drawn alike share one range.
class StaticGeometry {
public:
    StaticGeometry() = default;
    ~StaticGeometry();
    StaticGeometry(const StaticGeometry&) = delete;
    StaticGeometry& operator=(const StaticGeometry&) = delete;

    // Hands back to the loose renderers, before they are drawn, the members that have changed.
    void release();
    // Takes a renderer in from the next build; `big` for the big surfaces.
    void add(MeshRenderer& renderer, const GpuMesh& mesh, bool big);
    // Builds again the batches that gained or lost members this frame, or all of them when the
    // sky's or the sun's light has changed.
    void update(const FrameContext& frame);

    // One draw call: index ranges of one batch, with the lights that reach them.
    struct Draw {
        GLuint vao;
        int firstRange, ranges;  // in DrawList::offsets and counts
        int members;             // drawn, in full, as stand-ins or as dots
        FrameContext::LightSet lights;
        float depth = 0.0f;  // of its centre, in front of the camera; a big surface's: its size
    };
    // The batches' draws, and the dots of them all: one more draw call.
    struct DrawList {
        std::vector<Draw> draws;
        std::vector<const void*> offsets;
        std::vector<GLsizei> counts;
        GLuint dotVao = 0;
        std::vector<GLint> dotFirsts;
        std::vector<GLsizei> dotCounts;
        void clear() { draws.clear(), offsets.clear(), counts.clear(), dotFirsts.clear(), dotCounts.clear(); }
    };
    // What to draw this frame.
    void collect(const FrameContext& frame, DrawList& out) const;
    int batchCount() const { return int(batches_.size()); }

private:
    struct Dot {
        float position[3];
        float halfWidth;
        uint8_t lit[4];
    };
    struct Batch {
        glm::ivec2 cell{0};
        bool big = false;
        std::vector<MeshRenderer*> members;  // nullptr for one that has gone
        std::unique_ptr<bool[]> stale;       // one flag for each member
        std::vector<MeshRenderer*> joining;  // this frame's
        bool changed = false;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<Dot> dots;  // the members', in one buffer with every batch's from `dotBase` on
        uint32_t dotBase = 0;
        glm::vec3 centre{0.0f};
        float radius = -1.0f;  // none drawn
        std::vector<float> widths;                     // the members' half sizes, largest first
        std::vector<glm::vec4> spheres;                // and the spheres around them: centre, radius
        std::vector<uint32_t> fullEnd, standInEnd;     // indices before member i (one more entry)
        uint32_t standInBase = 0;
        std::vector<uint32_t> patchEnds;    // a big surface's: indices before the end of each patch
        std::vector<glm::vec4> patchSpheres;  // and the sphere around each
    };
    // Runs of indices (or of dots), each grown while the next one starts where it ends.
    struct Ranges {
        std::vector<uint32_t> first, count;
        void add(uint32_t from, uint32_t n);
    };
    void rebuild(Batch& b);
    void uploadDots();
    void collectSmall(const FrameContext& f, const Batch& b, DrawList& out) const;
    void collectBig(const FrameContext& f, const Batch& b, DrawList& out) const;

    std::vector<Batch> batches_;
    FrameContext light_;  // the sky's and the sun's, as the batches were lit
    std::unordered_map<uint64_t, int> byCell_;
    GLuint dotVao_ = 0, dotVbo_ = 0;
    bool dotsChanged_ = false;
    mutable std::array<Ranges, 5> scratch_;  // collect()'s, kept for their room
};
