#pragma once
#include <glm/glm.hpp>

#include "platform/render/Gl.h"

class UiDrawList;
class TextureCache;

// Paints a UI draw list over the frame, in screen pixels.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    bool ok() const { return program_.ok(); }
    int draw(const UiDrawList& list, glm::ivec2 screen, TextureCache& textures);  // draw calls made

private:
    gl::Program program_;
    gl::StreamBuffer vertices_{GL_ARRAY_BUFFER};
    gl::StreamBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
    GLuint vao_ = 0;
};
