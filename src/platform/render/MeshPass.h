#pragma once
#include <string>
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshShape.h"

class MeshRenderer;
namespace geometry {
struct MeshData;
}

// Draws the enabled mesh renderers that the camera can see: one instanced draw call per mesh
// (opaque), then the see-through ones far to near.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    bool ok() const;

    struct Counts {
        int drawCalls = 0;
        int instances = 0;
        int triangles = 0;
    };
    Counts draw(const FrameContext& frame);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        float longestEdge = 0.0f;
        // Round primitives come with coarser copies for when they are small on the screen.
        MeshShape shape;
        bool roundPrimitive = false;
        std::array<GpuMesh*, 3> coarser{};  // half, a quarter, an eighth of the sides
    };
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float fog;
    };
    struct Batch {
        GpuMesh* mesh;
        int variant;
        std::vector<Instance> instances;
        std::vector<float> depth;  // see-through only: distance for sorting
    };

    GpuMesh* gpuMesh(MeshRenderer& renderer);
    GpuMesh* upload(const std::string& key, const geometry::MeshData& data, bool& fresh);
    GpuMesh* forSize(GpuMesh& mesh, float radiusPixels);
    int drawBatch(const GpuMesh& mesh, const Instance* instances, size_t count, Counts& counts);
    static void setUniforms(gl::Program& program, const FrameContext& frame);
    // Which shader suits an instance (see the .cpp): plain, with local lights, fog per pixel.
    enum { kPlain, kLocalLights, kPixelFog, kVariants };
    static int variantFor(const FrameContext& frame, const GpuMesh& mesh, glm::vec3 centre, float scale);

    std::array<std::unique_ptr<gl::Program>, 3> programs_;
    gl::StreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
    std::unordered_map<std::string, GpuMesh> meshes_;
    // By mesh and shader variant.
    std::map<std::pair<const GpuMesh*, int>, Batch> opaque_, clear_;
};
