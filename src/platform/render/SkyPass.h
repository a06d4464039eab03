#pragma once
#include "platform/render/FrameContext.h"
#include "platform/render/Gl.h"

class SkyMaterial;

// The sky material behind everything: a dome whose gradient is worked out at its vertices (the
// pixels only blend it, which keeps a software rasteriser fast), stars as points and the sun or
// moon as one round point sprite. Drawn after the meshes, at the far plane, where nothing is.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    bool ok() const { return dome_.ok() && points_.ok(); }
    int draw(const FrameContext& frame, const SkyMaterial& sky);  // draw calls made
    // The colour to clear the frame with under this sky: the dome leaves its lowest part to it.
    static glm::vec3 clearColor(const SkyMaterial& sky);

private:
    gl::Program dome_;
    gl::Program points_;
    GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0;
    GLsizei domeIndices_ = 0;
    GLuint starVao_ = 0, starVbo_ = 0;
    GLsizei stars_ = 0;
    GLuint sunVao_ = 0, sunVbo_ = 0;
    float maxPointSize_ = 64.0f;
};
