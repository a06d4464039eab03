#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

class TextureCache;

// Sprite renderers and particles: textured quads from the sprite atlas, blended far to near in
// one draw call (plus one for the glowing, additive ones).
class BillboardPass {
public:
    BillboardPass();
    ~BillboardPass();
    bool ok() const { return program_.ok(); }

    struct Counts {
        int drawCalls = 0;
        int quads = 0;
    };
    Counts draw(const FrameContext& frame, TextureCache& textures);

private:
    struct Quad {
        float centre[3];
        float axisX[3];
        float axisY[3];
        float color[4];
        float uv[4];
    };
    void add(const FrameContext& f, bool additive, glm::vec3 centre, glm::vec3 axisX, glm::vec3 axisY, glm::vec4 color,
             glm::vec4 uv);
    int drawQuads(std::vector<Quad>& quads, std::vector<float>& depth);

    struct Corner {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    gl::Program program_;
    gl::StreamBuffer vertices_{GL_ARRAY_BUFFER};
    GLuint vao_ = 0;
    GLuint quadIndices_ = 0;
    size_t quadCapacity_ = 0;
    std::vector<Corner> corners_;
    std::vector<Quad> blended_, additive_;
    std::vector<float> blendedDepth_, additiveDepth_;
};
