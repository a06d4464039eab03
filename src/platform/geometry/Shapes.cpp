/*
 * Turns shape parameters into triangle meshes. build() picks a generator by the shape's name and
 * checks the numbers first, because the generators rely on sane sizes and counts rather than
 * testing them. Each generator fills a fresh mesh through the small helpers, passing corners
 * counter-clockwise as seen from the side the normal points to. No state is kept between calls.
 */
#include "platform/geometry/Shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace geometry {
namespace {

uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A flat quad a-b-c-d (counter-clockwise seen from the side `n` points to).
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // Each quad gets four vertices of its own, so its edges stay sharp where it meets another
    // face.
    uint32_t i = addVertex(m, a, n), j = addVertex(m, b, n), k = addVertex(m, c, n), l = addVertex(m, d, n);
    m.indices.insert(m.indices.end(), {i, j, k, i, k, l});
}

// The normal follows from the corner order, so swapping two corners flips the face. Corners on one
// line would leave a zero vector to normalise.
void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    uint32_t i = addVertex(m, a, n), j = addVertex(m, b, n), k = addVertex(m, c, n);
    m.indices.insert(m.indices.end(), {i, j, k});
}

// Two rows of vertices joined into a strip: row i is (left[i], right[i]).
void stitchStrip(MeshData& m, uint32_t first, size_t rows) {
    // Testing r + 1 < rows yields nothing for zero or one row, where an unsigned rows - 1 would
    // wrap at zero. With first = 0 and two rows the triangles are (0, 2, 3) and (0, 3, 1).
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        uint32_t l0 = first + 2 * r, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        m.indices.insert(m.indices.end(), {l0, l1, r1, l0, r1, r0});
    }
}

bool finite(float v) { return std::isfinite(v); }
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

MeshData plane(float width, float length) {
    MeshData m;
    float x = width * 0.5f, z = length * 0.5f;
    addQuad(m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
    return m;
}

MeshData ramp(float width, float length, float height) {
    MeshData m;
    float x = width * 0.5f;
    // Perpendicular to the climb (0, height, length): length 10 and height 2 give about (0, 0.98,
    // -0.20).
    glm::vec3 slope = glm::normalize(glm::vec3(0, length, -height));
    addQuad(m, {-x, 0, 0}, {-x, height, length}, {x, height, length}, {x, 0, 0}, slope);
    addQuad(m, {-x, 0, length}, {x, 0, length}, {x, height, length}, {-x, height, length}, {0, 0, 1});
    addTriangle(m, {x, 0, 0}, {x, height, length}, {x, 0, length});
    addTriangle(m, {-x, 0, 0}, {-x, 0, length}, {-x, height, length});
    return m;
}

MeshData verticalLoop(float radius, float width, float shift, int segments) {
    // The loop lies on a cylinder about the X axis; the driving line is a helix that drifts `shift`
    // per turn. The whole loop is turned about Y so that the helix starts heading straight +Z.
    MeshData m;
    const float tau = glm::two_pi<float>();
    const float drift = shift / tau;  // x per radian
    // At angle 0 the helix heads along (drift, 0, radius), and this yaw turns that onto +Z. With
    // radius 8 and shift 6, drift is about 0.95 and yaw about -0.12 radians, so the exit lands
    // near (5.96, 0, 0.71).
    const float yaw = std::atan2(-drift, radius);
    const float c = std::cos(yaw), s = std::sin(yaw);
    auto turn = [&](glm::vec3 v) { return glm::vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c); };

    uint32_t first = static_cast<uint32_t>(m.positions.size());
    // Includes i == segments: the last row is the first one moved by the drift, so it needs its
    // own vertices. 48 segments give 98 vertices.
    for (int i = 0; i <= segments; ++i) {
        float a = tau * float(i) / float(segments);
        glm::vec3 centre(drift * a, radius * (1.0f - std::cos(a)), radius * std::sin(a));
        glm::vec3 inward(0.0f, std::cos(a), -std::sin(a));
        glm::vec3 side(width * 0.5f, 0.0f, 0.0f);
        addVertex(m, turn(centre - side), turn(inward));
        addVertex(m, turn(centre + side), turn(inward));
    }
    stitchStrip(m, first, size_t(segments) + 1);
    return m;
}

MeshData roadStrip(const std::vector<glm::vec3>& centre, float width) {
    MeshData m;
    const size_t n = centre.size();
    // A closed road (last point on the first) joins without a seam: its ends look across the join.
    const bool closed = n > 2 && glm::length(centre.front() - centre.back()) < 1e-4f;
    for (size_t i = 0; i < n; ++i) {
        // The heading runs from the previous point to the next, which splits a bend between both
        // sides; an open end uses its one neighbour. For (0,0,0), (0,0,10), (10,0,10) the middle
        // point heads along (10,0,10).
        glm::vec3 next = centre[std::min(i + 1, n - 1)], previous = centre[i > 0 ? i - 1 : 0];
        if (closed && i == 0) previous = centre[n - 2];
        if (closed && i == n - 1) next = centre[1];
        glm::vec3 ahead = next - previous;
        ahead.y = 0.0f;
        // Repeated points or a purely vertical step leave no horizontal heading, and normalising a
        // zero vector would give NaN.
        if (glm::length(ahead) < 1e-6f) ahead = {0, 0, 1};
        glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead)) * (width * 0.5f);
        // Left edge first, so that the stitched strip faces up.
        addVertex(m, centre[i] - right, {0, 1, 0});
        addVertex(m, centre[i] + right, {0, 1, 0});
    }
    stitchStrip(m, 0, n);
    // Normals from the actual surface, averaged per vertex.
    std::vector<glm::vec3> acc(m.positions.size(), glm::vec3(0.0f));
    // The cross products stay unnormalised, so larger triangles weigh more in the average.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], cc = m.indices[t + 2];
        glm::vec3 f = glm::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
        acc[a] += f;
        acc[b] += f;
        acc[cc] += f;
    }
    for (size_t i = 0; i < acc.size(); ++i)
        m.normals[i] = glm::length(acc[i]) > 1e-9f ? glm::normalize(acc[i]) : glm::vec3(0, 1, 0);
    return m;
}

MeshData heightGrid(int columns, int rows, float cellSize, const std::vector<float>& heights) {
    MeshData m;
    float x0 = -0.5f * cellSize * float(columns - 1), z0 = -0.5f * cellSize * float(rows - 1);
    auto h = [&](int x, int z) {
        // Border vertices ask for neighbours outside the grid; clamping gives them the nearest
        // height inside it.
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        return heights[size_t(z) * size_t(columns) + size_t(x)];
    };
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            // The y part is positive whenever cellSize is, so the vector cannot be zero. Away from
            // the border, a rise of 1 per cell along +X at cellSize 1 gives (-2, 2, 0), leaning 45
            // degrees towards -X.
            glm::vec3 n(h(x - 1, z) - h(x + 1, z), 2.0f * cellSize, h(x, z - 1) - h(x, z + 1));
            addVertex(m, {x0 + cellSize * float(x), h(x, z), z0 + cellSize * float(z)}, glm::normalize(n));
        }
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            uint32_t a = uint32_t(z * columns + x), b = a + 1, c = a + uint32_t(columns), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

// Keep these names in step with the branches of build() and its last message.
bool isShapeKind(const std::string& shape) {
    return shape == "plane" || shape == "ramp" || shape == "loop" || shape == "road" || shape == "heightfield";
}

// Sets error just on failure; after a success it still holds whatever the caller passed in.
MeshData build(const ShapeParams& p, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return MeshData{};
    };
    if (p.shape == "plane") {
        if (!positive(p.width) || !positive(p.length)) return fail("a plane needs a positive width and length");
        return plane(p.width, p.length);
    }
    if (p.shape == "ramp") {
        if (!positive(p.width) || !positive(p.length) || !positive(p.height))
            return fail("a ramp needs a positive width, length and height");
        return ramp(p.width, p.length, p.height);
    }
    if (p.shape == "loop") {
        if (!positive(p.radius) || !positive(p.width)) return fail("a loop needs a positive radius and width");
        if (!finite(p.shift)) return fail("a loop's shift must be a finite number");
        if (p.segments < 8 || p.segments > 4096) return fail("a loop needs 8 to 4096 segments");
        return verticalLoop(p.radius, p.width, p.shift, p.segments);
    }
    if (p.shape == "road") {
        if (!positive(p.width)) return fail("a road needs a positive width");
        if (p.points.size() < 2) return fail("a road needs at least two points");
        for (auto& q : p.points)
            if (!finite(q.x) || !finite(q.y) || !finite(q.z)) return fail("a road point is not a finite number");
        return roadStrip(p.points, p.width);
    }
    if (p.shape == "heightfield") {
        // Checked before the sizes are multiplied: at most 4096 x 4096 = 16777216, which fits an
        // int.
        if (p.columns < 2 || p.rows < 2 || p.columns > 4096 || p.rows > 4096)
            return fail("a height field needs 2 to 4096 columns and rows");
        if (!positive(p.cellSize)) return fail("a height field needs a positive cellSize");
        if (p.heights.size() != size_t(p.columns) * size_t(p.rows))
            return fail("a height field needs columns x rows heights (" + std::to_string(p.columns * p.rows) +
                        "), found " + std::to_string(p.heights.size()));
        for (float v : p.heights)
            if (!finite(v)) return fail("a height is not a finite number");
        return heightGrid(p.columns, p.rows, p.cellSize, p.heights);
    }
    if (p.shape.empty()) return fail("no shape given");
    return fail("unknown shape \"" + p.shape + "\" (plane, ramp, loop, road or heightfield)");
}

}  // namespace geometry
