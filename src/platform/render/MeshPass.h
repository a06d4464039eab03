#pragma once
#include <string>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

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
    bool ok() const { return program_.ok() && pixelFog_.ok(); }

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
    };
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float localLights;
    };
    struct Batch {
        GpuMesh* mesh;
        bool pixelFog;  // its faces are too big for fog worked out at their corners
        std::vector<Instance> instances;
        std::vector<float> depth;  // see-through only: distance for sorting
    };

    GpuMesh* gpuMesh(MeshRenderer& renderer);
    int drawBatch(const GpuMesh& mesh, const Instance* instances, size_t count, Counts& counts);
    static void setUniforms(gl::Program& program, const FrameContext& frame);

    gl::Program program_;
    gl::Program pixelFog_;
    gl::StreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
    std::unordered_map<std::string, GpuMesh> meshes_;
    // By mesh and by whether the fog is worked out per pixel.
    std::map<std::pair<const GpuMesh*, bool>, Batch> opaque_, clear_;
};
