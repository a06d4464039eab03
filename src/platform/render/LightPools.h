#pragma once
#include <vector>

#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

// The pools of light that point and spot lights throw on the open ground. The big surfaces (the
// snowfield, the road) are lit per pixel, and working every light out there would cost every
// pixel of them; a pool costs only the pixels it covers. Each of the lights nearest the camera
// lays a square on the scene's ground level that adds the light as it falls off with distance,
// in one draw call over the finished opaque scene.
class LightPools {
public:
    LightPools();
    ~LightPools();
    bool ok() const { return program_.ok(); }
    // The draw calls made (0 or 1).
    int draw(const FrameContext& frame);

private:
    struct Corner {
        float position[3];
        float light[4];  // position, range
        float color[4];  // rgb × intensity, spot cone cosine (-2: a point light)
        float direction[3];
    };
    gl::Program program_;
    gl::StreamBuffer vertices_{GL_ARRAY_BUFFER};
    GLuint vao_ = 0, indices_ = 0;
    std::vector<Corner> corners_;
};
