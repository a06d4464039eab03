/*
 * Collects coloured, textured shapes into a shared vertex list, an index list and a list of
 * commands that slice the indices. A visible shape first calls begin, which opens or extends a
 * command, then appends its vertices and its indices, offset by the vertices already stored. The
 * three lists depend on each other's lengths, so clear empties them together.
 */
#include "platform/ui/UiDrawList.h"

void UiDrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// Must run before the shape's indices are appended, because a new command takes the current index
// count as its firstIndex.
void UiDrawList::begin(const CpuImage& texture, uint32_t indexCount) {
    glm::ivec2 size(texture.width, texture.height);
    if (commands_.empty() || commands_.back().texture != &texture || commands_.back().size != size)
        commands_.push_back({&texture, uint32_t(indices_.size()), 0, size});
    commands_.back().indexCount += indexCount;
}

void UiDrawList::quad(const UiRect& r, const glm::vec4& uv, const glm::vec4& color, const CpuImage& texture) {
    const glm::vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // Image rows run top-down: the rectangle's bottom takes the uv's lower edge (y1).
    const glm::vec2 t[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    quad(p, t, color, texture);
}

void UiDrawList::quad(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color, const CpuImage& texture) {
    // Leaving before begin keeps an invisible shape from splitting a run of shapes on one texture.
    if (color.a <= 0.0f) return;
    begin(texture, 6);
    auto base = uint32_t(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], uv[i], color});
    // The two triangles share the diagonal from corner 0 to corner 2. With 8 vertices stored
    // before, the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void UiDrawList::triangle(const glm::vec2 p[3], const glm::vec2 uv[3], const glm::vec4& color,
                          const CpuImage& texture) {
    if (color.a <= 0.0f) return;
    begin(texture, 3);
    auto base = uint32_t(vertices_.size());
    for (int i = 0; i < 3; ++i) vertices_.push_back({p[i], uv[i], color});
    for (uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
}
