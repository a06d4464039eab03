#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"
#include "platform/render/LightPools.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/StaticGeometry.h"

class MeshRenderer;

// Draws the enabled mesh renderers that the camera can see: the still ones from the static
// geometry, the moving ones as instances (one draw call per mesh), then the see-through ones far
// to near. Whatever is under 2 pixels across is left out, what is under 8 is drawn as a stand-in
// of a dozen triangles, and still meshes under 4 as dots.
class MeshPass {
public:
    MeshPass();
    bool ok() const;

    struct Counts {
        int drawCalls = 0;
        int instances = 0;  // meshes drawn, static or not
        int triangles = 0;
        int staticBatches = 0;
        double prepareMs = 0;  // main-thread work before the first draw call
    };
    Counts draw(const FrameContext& frame);

private:
    struct Instance {
        float rows[12];  // the top three rows of the world matrix
        float color[4];
        float emissive[4];  // alpha 1: glows
    };
    struct Batch {
        GpuMesh* mesh = nullptr;
        bool perPixel = false;
        std::vector<Instance> instances;
        size_t first = 0;  // in the frame's instance buffer
    };
    struct Clear {
        float depth;
        GpuMesh* mesh;
        bool perPixel;
        Instance instance;
        glm::vec3 centre;
        float radius;
    };

    void prepare(const FrameContext& frame, Counts& counts);
    bool perPixel(const GpuMesh& mesh, float scale) const;
    void bindInstances(const GpuMesh& mesh, size_t first);
    void setFrameUniforms(gl::Program& program, const FrameContext& frame);
    void setLights(gl::Program& program, const FrameContext::LightSet& lights);
    void drawStatic(const FrameContext& frame, Counts& counts);

    bool multiDraw_;  // desktop OpenGL has it; OpenGL ES 3.0 does not
    std::array<std::unique_ptr<gl::Program>, 2> instanced_;  // lit at the corners, per pixel
    std::array<std::unique_ptr<gl::Program>, 2> static_;  // without, with nearby lights
    std::unique_ptr<gl::Program> dots_;
    MeshLibrary library_;
    StaticGeometry statics_;
    LightPools pools_;
    gl::StreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
    std::vector<Batch> batches_;  // by mesh id × per pixel
    std::vector<int> used_;       // this frame's batches, in the order first used
    std::vector<Instance> frameInstances_;
    std::vector<Clear> clear_;
    StaticGeometry::DrawList staticDraws_;
    gl::Program* current_ = nullptr;  // the program whose frame uniforms are set
};
