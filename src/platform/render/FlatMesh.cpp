/*
 * Turns an indexed mesh into one with a normal per face. makeFlatMesh works out each triangle's
 * normal and winding, then Builder adds its corners, reusing a vertex when position and normal
 * both match.
 */
#include "platform/render/FlatMesh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace {
using Key = std::array<float, 6>;
// Mixes in the raw 32 bits of each float, in the style of FNV-1a.
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = 1469598103934665603ull;
        for (float f : k) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return h;
    }
};

struct Builder {
    FlatMesh out;
    std::unordered_map<Key, uint32_t, KeyHash> index;

    uint32_t vertex(glm::vec3 p, glm::vec3 n) {
        Key k{p.x, p.y, p.z, n.x, n.y, n.z};
        // The count is taken before the vertex is appended, so it is the index the new vertex will
        // have.
        auto [it, fresh] = index.try_emplace(k, uint32_t(out.vertexCount()));
        if (fresh) out.vertices.insert(out.vertices.end(), k.begin(), k.end());
        return it->second;
    }

    void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
        out.longestEdge = std::max({out.longestEdge, glm::length(b - a), glm::length(c - b), glm::length(a - c)});
        out.indices.insert(out.indices.end(), {vertex(a, n), vertex(b, n), vertex(c, n)});
    }
};
}  // namespace

FlatMesh makeFlatMesh(const geometry::MeshData& m) {
    Builder b;
    // An incomplete triangle at the end is dropped: 7 indices give 2 triangles.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        if (i[0] >= m.positions.size() || i[1] >= m.positions.size() || i[2] >= m.positions.size()) continue;
        glm::vec3 a = m.positions[i[0]], b1 = m.positions[i[1]], c = m.positions[i[2]];
        glm::vec3 n = glm::cross(b1 - a, c - a);
        // Written as a negated test so that a NaN length is skipped too.
        if (!(glm::length(n) > 1e-12f)) continue;  // degenerate (or not finite)
        n = glm::normalize(n);
        // Without one normal per position, the winding alone decides the side.
        if (m.normals.size() == m.positions.size()) {
            glm::vec3 given = m.normals[i[0]] + m.normals[i[1]] + m.normals[i[2]];
            if (glm::dot(given, n) < 0) {
                n = -n;
                // Swapping two corners keeps the winding in step with the turned normal.
                std::swap(b1, c);
            }
        }
        b.face(a, b1, c, n);
    }
    // A member is not moved implicitly on return; without this the vectors would be copied.
    return std::move(b.out);
}
