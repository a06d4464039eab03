#include "platform/render/StaticGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "platform/object/Object.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShading.h"

namespace {
constexpr float kCell = 64.0f;     // metres of ground per batch
constexpr float kBigEdge = 96.0f;  // the longest edge of a big surface's triangles: the fog barely bends over it
constexpr float kPatch = 128.0f;   // metres of a big surface drawn or left out as one, by what the camera sees

// Pixels across on the screen from which a member is drawn in full, as its stand-in, as a dot.
constexpr float kFullPixels = 12.0f, kStandInPixels = 6.0f, kDotPixels = 2.0f;

struct Vertex {
    float position[3];
    int8_t normal[4];
    uint8_t lit[4];   // by the sky and the sun; alpha: the colour's
    uint8_t base[4];  // the colour that the nearby lights fall on
};

uint8_t unorm(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
int8_t snorm(float v) { return int8_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f)); }

uint64_t cellKey(glm::ivec2 cell, bool big) {
    return (uint64_t(uint32_t(cell.x)) << 33) ^ (uint64_t(uint32_t(cell.y)) << 1) ^ uint64_t(big);
}

// One member's corners and triangles, placed in the world and lit by the sky and the sun.
void append(const FlatMesh& flat, const glm::mat4& model, const glm::mat3& normalMatrix, const MeshRenderer& r,
            const FrameContext& light, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    uint32_t base = uint32_t(vertices.size());
    glm::vec4 color = r.color();
    bool glows = r.glows();
    for (size_t i = 0; i < flat.vertexCount(); ++i) {
        const float* v = &flat.vertices[i * 6];
        glm::vec3 p = glm::vec3(model * glm::vec4(v[0], v[1], v[2], 1.0f));
        glm::vec3 n = glm::normalize(normalMatrix * glm::vec3(v[3], v[4], v[5]));
        glm::vec3 lit = glows ? glm::vec3(r.emissive) : mesh_shading::shoulder(glm::vec3(color) * mesh_shading::skyAndSun(light, n));
        glm::vec3 under = glows ? glm::vec3(0.0f) : glm::vec3(color);
        vertices.push_back({{p.x, p.y, p.z},
                            {snorm(n.x), snorm(n.y), snorm(n.z), 0},
                            {unorm(lit.r), unorm(lit.g), unorm(lit.b), unorm(color.a)},
                            {unorm(under.r), unorm(under.g), unorm(under.b), 255}});
    }
    for (uint32_t i : flat.indices) indices.push_back(base + i);
}

// The big surfaces' triangles gathered into patches of the ground they lie over, so that what is
// out of sight is left out: each patch's index range ends at `ends`, the sphere around it in
// `spheres`.
void gatherPatches(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, std::vector<uint32_t>& ends,
                   std::vector<glm::vec4>& spheres) {
    auto corner = [&](uint32_t i) { return glm::vec3(vertices[i].position[0], vertices[i].position[1], vertices[i].position[2]); };
    std::map<std::pair<int, int>, std::vector<uint32_t>> patches;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        glm::vec3 mid = (corner(indices[t]) + corner(indices[t + 1]) + corner(indices[t + 2])) / 3.0f;
        auto& patch = patches[{int(std::floor(mid.x / kPatch)), int(std::floor(mid.z / kPatch))}];
        patch.insert(patch.end(), indices.begin() + std::ptrdiff_t(t), indices.begin() + std::ptrdiff_t(t + 3));
    }
    indices.clear();
    for (const auto& [cell, patch] : patches) {
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (uint32_t i : patch) lo = glm::min(lo, corner(i)), hi = glm::max(hi, corner(i));
        indices.insert(indices.end(), patch.begin(), patch.end());
        ends.push_back(uint32_t(indices.size()));
        spheres.emplace_back((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
    }
}

// A big surface's triangles from `first` on, each cut into a grid of triangles no longer than
// `edge`, so that its corners lie close enough together for the fog (and the light) worked out
// there.
void subdivide(size_t first, float edge, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    std::vector<uint32_t> kept(indices.begin() + std::ptrdiff_t(first), indices.end());
    indices.resize(first);
    for (size_t t = 0; t + 2 < kept.size(); t += 3) {
        const Vertex a = vertices[kept[t]], b = vertices[kept[t + 1]], c = vertices[kept[t + 2]];
        glm::vec3 pa(a.position[0], a.position[1], a.position[2]), pb(b.position[0], b.position[1], b.position[2]),
            pc(c.position[0], c.position[1], c.position[2]);
        float longest = std::max({glm::length(pb - pa), glm::length(pc - pb), glm::length(pa - pc)});
        int n = std::max(1, int(std::ceil(longest / edge)));
        if (n == 1) {
            indices.insert(indices.end(), {kept[t], kept[t + 1], kept[t + 2]});
            continue;
        }
        // Corners (i, j) at a + (b - a) i/n + (c - a) j/n, row by row.
        uint32_t base = uint32_t(vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i + j <= n; ++i) {
                glm::vec3 p = pa + (pb - pa) * (float(i) / float(n)) + (pc - pa) * (float(j) / float(n));
                Vertex v = a;
                v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
                vertices.push_back(v);
            }
        auto at = [&](int i, int j) { return base + uint32_t(j * (n + 1) - j * (j - 1) / 2 + i); };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + j < n; ++i) {
                indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                if (i + j + 1 < n) indices.insert(indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    }
}

}  // namespace

StaticGeometry::~StaticGeometry() {
    for (Batch& b : batches_) {
        for (MeshRenderer* r : b.members)
            if (r) r->makeLoose();
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
    glDeleteVertexArrays(1, &dotVao_);
    glDeleteBuffers(1, &dotVbo_);
}

void StaticGeometry::release() {
    for (Batch& b : batches_) {
        for (size_t i = 0; i < b.members.size(); ++i) {
            if (!b.stale[i]) continue;
            b.changed = true;
            MeshRenderer* r = b.members[i];
            if (!r) continue;
            // It moves or changes: from now on an instance, and slower to come back each time.
            r->makeLoose();
            r->drawSlot.stillFrames = 0;
            ++r->drawSlot.moves;
            b.members[i] = nullptr;
        }
    }
}

void StaticGeometry::add(MeshRenderer& r, const GpuMesh& mesh, bool big) {
    glm::vec3 centre = glm::vec3(r.transform().worldMatrix() * glm::vec4(mesh.centre, 1.0f));
    glm::ivec2 cell(int(std::floor(centre.x / kCell)), int(std::floor(centre.z / kCell)));
    auto [it, fresh] = byCell_.try_emplace(cellKey(cell, big), int(batches_.size()));
    if (fresh) {
        Batch& b = batches_.emplace_back();
        b.cell = cell;
        b.big = big;
    }
    Batch& b = batches_[size_t(it->second)];
    b.joining.push_back(&r);
    b.changed = true;
}

void StaticGeometry::update(const FrameContext& frame) {
    // The corners carry the light of the sky and the sun: when it changes (a night mission, the
    // sky's exposure), every batch is lit again.
    bool relight = frame.sunColor != light_.sunColor || frame.sunDirection != light_.sunDirection ||
                   frame.ambientSky != light_.ambientSky || frame.ambientEquator != light_.ambientEquator ||
                   frame.ambientGround != light_.ambientGround;
    if (relight) {
        light_.sunColor = frame.sunColor, light_.sunDirection = frame.sunDirection;
        light_.ambientSky = frame.ambientSky, light_.ambientEquator = frame.ambientEquator;
        light_.ambientGround = frame.ambientGround;
    }
    for (Batch& b : batches_) {
        if (relight || b.changed) rebuild(b);
        b.joining.clear();
        b.changed = false;
    }
    if (dotsChanged_) uploadDots();
}

// Every batch's dots in one buffer, so that they are one draw call: a few bytes a member, written
// again whenever a batch is built again.
void StaticGeometry::uploadDots() {
    dotsChanged_ = false;
    std::vector<Dot> all;
    for (Batch& b : batches_) {
        b.dotBase = uint32_t(all.size());
        all.insert(all.end(), b.dots.begin(), b.dots.end());
    }
    if (!dotVao_) {
        glGenVertexArrays(1, &dotVao_);
        glGenBuffers(1, &dotVbo_);
        glBindVertexArray(dotVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dotVbo_);
        const GLsizei stride = sizeof(Dot);
        gl::attribute(0, 3, GL_FLOAT, stride, offsetof(Dot, position));
        gl::attribute(1, 1, GL_FLOAT, stride, offsetof(Dot, halfWidth));
        gl::attribute(2, 4, GL_UNSIGNED_BYTE, stride, offsetof(Dot, lit), true);
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, dotVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(Dot)), all.data(), GL_STATIC_DRAW);
}

void StaticGeometry::rebuild(Batch& b) {
    std::vector<MeshRenderer*> members;
    for (size_t i = 0; i < b.members.size(); ++i) {
        if (!b.members[i]) continue;
        if (b.stale[i]) b.members[i]->makeLoose();  // changed since release()
        else members.push_back(b.members[i]);
    }
    members.insert(members.end(), b.joining.begin(), b.joining.end());

    struct Member {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
        float width;  // half its size on the screen
    };
    std::vector<Member> list;
    list.reserve(members.size());
    for (MeshRenderer* r : members) {
        const GpuMesh* mesh = static_cast<const GpuMesh*>(r->drawSlot.mesh);
        const glm::mat4& m = r->transform().worldMatrix();
        glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
        // Its size on the screen: the mean of its two largest sizes, so that a thin post counts
        // for less than its height.
        glm::vec3 half = mesh->halfSize * scale;
        float largest = std::max({half.x, half.y, half.z});
        float middle = std::max(std::min(half.x, half.y), std::min(std::max(half.x, half.y), half.z));
        float width = std::sqrt(largest * middle);
        list.push_back({r, mesh, m, glm::vec3(m * glm::vec4(mesh->centre, 1.0f)), mesh->radius * std::max({scale.x, scale.y, scale.z}), width});
    }
    std::stable_sort(list.begin(), list.end(), [](const Member& a, const Member& c) { return a.width > c.width; });

    // Each member's flag and place, in the new order; one that cannot be watched (a second
    // renderer on its object) stays an instance for good.
    auto stale = std::make_unique<bool[]>(list.size());
    b.members.clear();
    b.members.reserve(list.size());  // never moves: the members point into it
    size_t kept = 0;
    for (const Member& m : list) {
        if (!m.renderer->makeStill(&stale[kept], b.members.data() + kept)) {
            m.renderer->drawSlot.moves = 1 << 20;
            continue;
        }
        b.members.push_back(m.renderer);
        list[kept++] = m;
    }
    list.resize(kept);
    b.stale = std::move(stale);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> full, standIn;
    std::vector<Dot>& dots = b.dots;
    dots.clear();
    dotsChanged_ = true;
    b.widths.clear();
    b.spheres.clear();
    b.fullEnd.assign(1, 0);
    b.standInEnd.assign(1, 0);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Member& m : list) {
        MeshRenderer& r = *m.renderer;
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
        r.drawSlot.bakedColor = r.color();
        r.drawSlot.bakedEmissive = r.emissive;
        size_t first = full.size();
        append(*m.mesh->flat, m.model, normalMatrix, r, light_, vertices, full);
        if (b.big)
            subdivide(first, kBigEdge, vertices, full);  // and never small enough for a stand-in
        else
            append(*m.mesh->standIn->flat, m.model, normalMatrix, r, light_, vertices, standIn);
        if (!b.big) {
            // As seen from a little above, lit by the sky and the sun like its top.
            glm::vec3 lit = r.glows() ? glm::vec3(r.emissive)
                                      : mesh_shading::shoulder(glm::vec3(r.color()) * mesh_shading::skyAndSun(light_, {0.0f, 1.0f, 0.0f}));
            dots.push_back({{m.centre.x, m.centre.y, m.centre.z}, m.width, {unorm(lit.r), unorm(lit.g), unorm(lit.b), 255}});
        }
        b.widths.push_back(m.width);
        b.spheres.emplace_back(m.centre, m.radius);
        b.fullEnd.push_back(uint32_t(full.size()));
        b.standInEnd.push_back(uint32_t(standIn.size()));
        lo = glm::min(lo, m.centre - m.radius);
        hi = glm::max(hi, m.centre + m.radius);
    }
    b.patchEnds.clear();
    b.patchSpheres.clear();
    if (b.big) gatherPatches(vertices, full, b.patchEnds, b.patchSpheres);
    b.standInBase = uint32_t(full.size());
    full.insert(full.end(), standIn.begin(), standIn.end());
    b.centre = (lo + hi) * 0.5f;
    b.radius = list.empty() ? -1.0f : glm::length(hi - lo) * 0.5f;

    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        const GLsizei stride = sizeof(Vertex);
        gl::attribute(0, 3, GL_FLOAT, stride, offsetof(Vertex, position));
        gl::attribute(1, 3, GL_BYTE, stride, offsetof(Vertex, normal), true);
        gl::attribute(2, 4, GL_UNSIGNED_BYTE, stride, offsetof(Vertex, lit), true);
        gl::attribute(3, 4, GL_UNSIGNED_BYTE, stride, offsetof(Vertex, base), true);
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(full.size() * sizeof(uint32_t)), full.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void StaticGeometry::collect(const FrameContext& f, DrawList& out) const {
    out.clear();
    out.dotVao = dotVao_;
    for (const Batch& b : batches_) {
        if (b.radius < 0.0f || b.big || !f.sphereVisible(b.centre, b.radius)) continue;
        collectSmall(f, b, out);
    }
    // Near to far, so that the depth test turns away what lies behind before it is shaded; the big
    // surfaces under them all last, smallest first: the road before the ground it lies on.
    std::sort(out.draws.begin(), out.draws.end(), [](const Draw& a, const Draw& c) { return a.depth < c.depth; });
    size_t small = out.draws.size();
    for (const Batch& b : batches_)
        if (b.radius >= 0.0f && b.big && f.sphereVisible(b.centre, b.radius)) collectBig(f, b, out);
    std::stable_sort(out.draws.begin() + std::ptrdiff_t(small), out.draws.end(),
                     [](const Draw& a, const Draw& c) { return a.depth < c.depth; });
}

namespace {
void addRange(StaticGeometry::DrawList& out, uint32_t first, uint32_t count) {
    out.offsets.push_back(reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)));
    out.counts.push_back(GLsizei(count));
}

// Its distance in front of the camera, measured from its nearest point.
float nearestDepth(const FrameContext& f, glm::vec3 centre, float radius) {
    return std::max(glm::dot(centre - f.cameraPosition, f.cameraForward) - radius, 0.0f);
}
}  // namespace

void StaticGeometry::collectSmall(const FrameContext& f, const Batch& b, DrawList& out) const {
    float nearest = nearestDepth(f, b.centre, b.radius);
    if (f.fogged(nearest)) return;
    float perUnit = f.pixelsPerUnit(1.0f);
    auto across = [&](float width, float depth) { return depth <= 0.0f ? 1e9f : 2.0f * width * perUnit / depth; };

    // The nearby lights fall on the members they reach, drawn with them; the rest are drawn
    // without, by the cheaper shader.
    FrameContext::LightSet lights = f.nearestLights(b.centre, b.radius);
    auto lit = [&](glm::vec3 centre, float radius) {
        for (int k = 0; k < lights.count; ++k) {
            float reach = lights.position[size_t(k)].w + radius;
            glm::vec3 d = glm::vec3(lights.position[size_t(k)]) - centre;
            if (glm::dot(d, d) < reach * reach) return true;
        }
        return false;
    };
    // Neighbours drawn alike share a range: in full, then as stand-ins, unlit and lit; the dots.
    Ranges& full = scratch_[0];
    Ranges& standIns = scratch_[1];
    Ranges& litFull = scratch_[2];
    Ranges& litStandIns = scratch_[3];
    Ranges& dots = scratch_[4];
    for (Ranges& r : scratch_) r.first.clear(), r.count.clear();
    int shown = 0;
    for (size_t i = 0; i < b.widths.size(); ++i) {
        // Largest first, none nearer than the batch's nearest point: the rest are smaller still.
        if (across(b.widths[i], nearest) < kDotPixels) break;
        glm::vec3 centre(b.spheres[i]);
        float radius = b.spheres[i].w;
        if (!f.sphereVisible(centre, radius)) continue;
        float depth = nearestDepth(f, centre, radius);
        float pixels = across(b.widths[i], depth);
        if (pixels < kDotPixels || f.fogged(depth)) continue;
        ++shown;
        bool inLight = pixels >= kStandInPixels && lit(centre, radius);
        if (pixels >= kFullPixels)
            (inLight ? litFull : full).add(b.fullEnd[i], b.fullEnd[i + 1] - b.fullEnd[i]);
        else if (pixels >= kStandInPixels)
            (inLight ? litStandIns : standIns).add(b.standInBase + b.standInEnd[i], b.standInEnd[i + 1] - b.standInEnd[i]);
        else
            dots.add(b.dotBase + uint32_t(i), 1);
    }
    if (shown == 0) return;

    float depth = glm::dot(b.centre - f.cameraPosition, f.cameraForward);
    auto draw = [&](std::initializer_list<const Ranges*> ranges, int members, const FrameContext::LightSet& with) {
        Draw d{b.vao, int(out.counts.size()), 0, members, with};
        d.depth = depth;
        for (const Ranges* r : ranges)
            for (size_t k = 0; k < r->first.size(); ++k) addRange(out, r->first[k], r->count[k]), ++d.ranges;
        if (d.ranges || members) out.draws.push_back(d);
    };
    draw({&full, &standIns}, shown, {});
    draw({&litFull, &litStandIns}, 0, lights);
    for (size_t k = 0; k < dots.first.size(); ++k) out.dotFirsts.push_back(GLint(dots.first[k])), out.dotCounts.push_back(GLsizei(dots.count[k]));
}

void StaticGeometry::Ranges::add(uint32_t from, uint32_t n) {
    if (!first.empty() && first.back() + count.back() == from)
        count.back() += n;
    else
        first.push_back(from), count.push_back(n);
}

void StaticGeometry::collectBig(const FrameContext& f, const Batch& b, DrawList& out) const {
    if (f.fogged(nearestDepth(f, b.centre, b.radius))) return;
    // The patches in sight; their point lights come as pools (LightPools), not at corners this far
    // apart.
    Ranges& seen = scratch_[0];
    seen.first.clear(), seen.count.clear();
    uint32_t start = 0;
    for (size_t i = 0; i < b.patchEnds.size(); ++i) {
        glm::vec3 centre(b.patchSpheres[i]);
        float radius = b.patchSpheres[i].w;
        if (f.sphereVisible(centre, radius) && !f.fogged(nearestDepth(f, centre, radius)))
            seen.add(start, b.patchEnds[i] - start);
        start = b.patchEnds[i];
    }
    if (seen.first.empty()) return;
    out.draws.push_back({b.vao, int(out.counts.size()), int(seen.first.size()), int(b.members.size()), {}});
    out.draws.back().depth = b.radius;
    for (size_t k = 0; k < seen.first.size(); ++k) addRange(out, seen.first[k], seen.count[k]);
}
