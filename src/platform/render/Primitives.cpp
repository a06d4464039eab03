/*
 * Builds simple solids as triangle lists around the origin. The shapes work out corner points and
 * pass them to triangle, directly or through quad, which adds three vertices of its own with the
 * face's normal. Corners are thus not shared between faces, which gives the flat shading, and the
 * order of the points decides which way a face looks.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace primitives {
namespace {
constexpr float kPi = 3.14159265f;
using geometry::MeshData;

uint32_t vertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return uint32_t(m.positions.size() - 1);
}

// Counter-clockwise seen from outside.
void triangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has no direction, and normalizing its zero cross product would give
    // NaN; it gets an upward normal instead.
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    uint32_t i = vertex(m, a, n), j = vertex(m, b, n), k = vertex(m, c, n);
    m.indices.insert(m.indices.end(), {i, j, k});
}

// The four corners go round the outline and should lie in one plane, as each half gets its own
// normal.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    triangle(m, a, b, c);
    triangle(m, a, c, d);
}

glm::vec3 ring(float angle, float radiusX, float radiusZ, float y) {
    return {std::cos(angle) * radiusX, y, std::sin(angle) * radiusZ};
}
}  // namespace

MeshData box(glm::vec3 size) {
    MeshData m;
    glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // The bits of the index choose the sides: 1 for +x, 2 for +y, 4 for +z, so c[5] is +x, -y, +z.
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    quad(m, c[0], c[4], c[6], c[2]);  // -x
    quad(m, c[1], c[3], c[7], c[5]);  // +x
    quad(m, c[0], c[1], c[5], c[4]);  // -y
    quad(m, c[2], c[6], c[7], c[3]);  // +y
    quad(m, c[0], c[2], c[3], c[1]);  // -z
    quad(m, c[4], c[5], c[7], c[6]);  // +z
    return m;
}

namespace {
// A sphere's rings from the bottom up, or only from the first that reaches above its middle.
MeshData sphereRings(glm::vec3 size, int sides, bool whole) {
    MeshData m;
    sides = std::max(sides, 4);
    // 12 sides give 6 rings of 30 degrees each.
    int rings = std::max(sides / 2, 2);
    glm::vec3 h = size * 0.5f;
    auto at = [&](int ring, int side) {
        float lat = kPi * float(ring) / float(rings) - kPi / 2;  // -90° at the bottom
        float lon = 2 * kPi * float(side) / float(sides);
        return glm::vec3(std::cos(lat) * std::cos(lon) * h.x, std::sin(lat) * h.y, std::cos(lat) * std::sin(lon) * h.z);
    };
    // With 12 sides a dome starts at ring 3, exactly at the middle. With 10 there are 5 rings and
    // it starts at ring 2, 18 degrees below, so that the ring crossing the middle is kept whole.
    for (int r = whole ? 0 : rings / 2; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // The pole rings meet in one point: one triangle each.
            if (r != rings - 1) triangle(m, a, d, c);
            // In the bottom ring a and b are the same point, so this half would have no area; in
            // the top ring c and d coincide, which rules out the other half.
            if (r != 0) triangle(m, a, c, b);
        }
    return m;
}
}  // namespace

MeshData sphere(glm::vec3 size, int sides) { return sphereRings(size, sides, true); }

MeshData dome(glm::vec3 size, int sides) { return sphereRings(size, sides, false); }

MeshData cylinder(glm::vec3 size, int sides, bool capped) {
    MeshData m;
    sides = std::max(sides, 3);
    glm::vec3 h = size * 0.5f;
    glm::vec3 top(0, h.y, 0), bottom(0, -h.y, 0);
    for (int s = 0; s < sides; ++s) {
        float a0 = 2 * kPi * float(s) / float(sides), a1 = 2 * kPi * float(s + 1) / float(sides);
        glm::vec3 b0 = ring(a0, h.x, h.z, -h.y), b1 = ring(a1, h.x, h.z, -h.y);
        glm::vec3 t0 = ring(a0, h.x, h.z, h.y), t1 = ring(a1, h.x, h.z, h.y);
        quad(m, b0, t0, t1, b1);
        if (!capped) continue;
        // Growing angles run clockwise seen from above, so the top takes t1 before t0 to face up,
        // and the bottom b0 before b1 to face down.
        triangle(m, top, t1, t0);
        triangle(m, bottom, b0, b1);
    }
    return m;
}

MeshData cone(glm::vec3 size, int sides, bool capped) {
    MeshData m;
    sides = std::max(sides, 3);
    glm::vec3 h = size * 0.5f;
    glm::vec3 tip(0, h.y, 0), bottom(0, -h.y, 0);
    for (int s = 0; s < sides; ++s) {
        float a0 = 2 * kPi * float(s) / float(sides), a1 = 2 * kPi * float(s + 1) / float(sides);
        glm::vec3 b0 = ring(a0, h.x, h.z, -h.y), b1 = ring(a1, h.x, h.z, -h.y);
        // One triangle per side closes at the tip; 12 sides give 12 triangles, or 24 with the
        // base.
        triangle(m, b0, tip, b1);
        if (capped) triangle(m, bottom, b0, b1);
    }
    return m;
}
}  // namespace primitives
