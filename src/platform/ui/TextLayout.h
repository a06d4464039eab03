#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/UiRect.h"

// Lines of text broken at spaces to fit a width, then placed in a box: the glyph quads to draw.
struct TextLayout {
    struct Quad {
        UiRect rect;     // screen pixels
        glm::vec4 uv;
    };
    std::vector<Quad> quads;
    glm::vec2 size{0.0f};  // the laid-out block

    // `align` is 0, 0.5 or 1 on each axis (x: left..right, y: bottom..top).
    static TextLayout make(Font::Atlas& atlas, const std::string& text, float pixelSize, const UiRect& box,
                           glm::vec2 align, float lineSpacing, bool wrap);
};
