#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/CpuImage.h"
#include "platform/ui/UiRect.h"

// Textured, coloured triangles in screen pixels, in drawing order; the renderer paints them.
// Consecutive triangles on the same texture form one command (one draw call).
class UiDrawList {
public:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Command {
        const CpuImage* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
        glm::ivec2 size;  // the texture's as its uvs were written: a font atlas may grow before it is painted
    };

    void clear();
    // A rectangle showing the `uv` part (x0, y0, x1, y1) of `texture`.
    void quad(const UiRect& r, const glm::vec4& uv, const glm::vec4& color, const CpuImage& texture);
    // Four corners in order (bottom left, bottom right, top right, top left) with their uvs.
    void quad(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color, const CpuImage& texture);
    void triangle(const glm::vec2 p[3], const glm::vec2 uv[3], const glm::vec4& color, const CpuImage& texture);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    void begin(const CpuImage& texture, uint32_t indexCount);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
};
