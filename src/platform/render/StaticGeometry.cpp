#include "platform/render/StaticGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/object/Object.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kCell = 32.0f;  // metres of ground per batch

struct Vertex {
    float position[3];
    int8_t normal[4];
    uint8_t color[4];
    uint8_t emissive[4];  // alpha 255: glows
};

uint8_t unorm(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
int8_t snorm(float v) { return int8_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f)); }

uint64_t cellKey(glm::ivec2 cell, bool perPixel) {
    return (uint64_t(uint32_t(cell.x)) << 33) ^ (uint64_t(uint32_t(cell.y)) << 1) ^ uint64_t(perPixel);
}

// One member's corners and triangles, placed in the world.
void append(const FlatMesh& flat, const glm::mat4& model, const glm::mat3& normalMatrix, const glm::vec4& color,
            const glm::vec4& emissive, bool glows, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    uint32_t base = uint32_t(vertices.size());
    for (size_t i = 0; i < flat.vertexCount(); ++i) {
        const float* v = &flat.vertices[i * 6];
        glm::vec3 p = glm::vec3(model * glm::vec4(v[0], v[1], v[2], 1.0f));
        glm::vec3 n = glm::normalize(normalMatrix * glm::vec3(v[3], v[4], v[5]));
        vertices.push_back({{p.x, p.y, p.z},
                            {snorm(n.x), snorm(n.y), snorm(n.z), 0},
                            {unorm(color.r), unorm(color.g), unorm(color.b), unorm(color.a)},
                            {unorm(emissive.r), unorm(emissive.g), unorm(emissive.b), uint8_t(glows ? 255 : 0)}});
    }
    for (uint32_t i : flat.indices) indices.push_back(base + i);
}
}  // namespace

StaticGeometry::~StaticGeometry() {
    for (Batch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
}

bool StaticGeometry::holds(MeshRenderer& r, const glm::vec4& color) {
    auto& slot = r.drawSlot;
    if (slot.batch < 0) return false;
    Batch& b = batches_[size_t(slot.batch)];
    if (slot.batchBuild != b.build) {
        slot.batch = -1;  // left out of the last build (it was switched off then)
        return false;
    }
    if (r.transform().changeCount() != slot.changeCount || color != slot.bakedColor || r.emissive != slot.bakedEmissive ||
        r.shapeVersion() != slot.shapeVersion) {
        // It moves or changes: from now on an instance, and slower to come back each time.
        slot.batch = -1;
        slot.stillFrames = 0;
        ++slot.moves;
        b.changed = true;
        return false;
    }
    b.seen.push_back(&r);
    return true;
}

void StaticGeometry::add(MeshRenderer& r, const GpuMesh& mesh, bool perPixel) {
    glm::vec3 centre = glm::vec3(r.transform().worldMatrix() * glm::vec4(mesh.centre, 1.0f));
    glm::ivec2 cell(int(std::floor(centre.x / kCell)), int(std::floor(centre.z / kCell)));
    auto [it, fresh] = byCell_.try_emplace(cellKey(cell, perPixel), int(batches_.size()));
    if (fresh) {
        Batch& b = batches_.emplace_back();
        b.cell = cell;
        b.perPixel = perPixel;
    }
    Batch& b = batches_[size_t(it->second)];
    b.joining.push_back(&r);
    b.changed = true;
    r.drawSlot.batch = it->second;
    r.drawSlot.batchBuild = b.build + 1;
}

void StaticGeometry::update() {
    for (Batch& b : batches_) {
        if (b.changed || b.seen.size() != b.members) rebuild(b);
        b.seen.clear();
        b.joining.clear();
        b.changed = false;
    }
}

void StaticGeometry::rebuild(Batch& b) {
    std::vector<MeshRenderer*> members = b.seen;
    members.insert(members.end(), b.joining.begin(), b.joining.end());
    ++b.build;
    b.members = members.size();

    struct Member {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
    };
    std::vector<Member> list;
    list.reserve(members.size());
    for (MeshRenderer* r : members) {
        r->drawSlot.batchBuild = b.build;
        const GpuMesh* mesh = static_cast<const GpuMesh*>(r->drawSlot.mesh);
        const glm::mat4& m = r->transform().worldMatrix();
        float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        list.push_back({r, mesh, m, glm::vec3(m * glm::vec4(mesh->centre, 1.0f)), mesh->radius * scale});
    }
    std::stable_sort(list.begin(), list.end(), [](const Member& a, const Member& c) { return a.radius > c.radius; });

    std::vector<Vertex> vertices;
    std::vector<uint32_t> full, standIn;
    b.radii.clear();
    b.fullEnd.assign(1, 0);
    b.standInEnd.assign(1, 0);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Member& m : list) {
        MeshRenderer& r = *m.renderer;
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
        glm::vec4 color = r.color();
        r.drawSlot.bakedColor = color;
        r.drawSlot.bakedEmissive = r.emissive;
        append(*m.mesh->flat, m.model, normalMatrix, color, r.emissive, r.glows(), vertices, full);
        append(*m.mesh->standIn->flat, m.model, normalMatrix, color, r.emissive, r.glows(), vertices, standIn);
        b.radii.push_back(m.radius);
        b.fullEnd.push_back(uint32_t(full.size()));
        b.standInEnd.push_back(uint32_t(standIn.size()));
        lo = glm::min(lo, m.centre - m.radius);
        hi = glm::max(hi, m.centre + m.radius);
    }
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
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, emissive)));
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(full.size() * sizeof(uint32_t)), full.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void StaticGeometry::collect(const FrameContext& f, bool perPixel, std::vector<Draw>& out) const {
    float perUnit = f.pixelsPerUnit(1.0f);
    for (const Batch& b : batches_) {
        if (b.perPixel != perPixel || b.radius < 0.0f || !f.sphereVisible(b.centre, b.radius)) continue;
        // Measured from the batch's nearest point: its members are at least this far.
        float depth = std::max(glm::dot(b.centre - f.cameraPosition, f.cameraForward) - b.radius, 0.0f);
        if (f.fogKeep(depth) < 1.0f / 512.0f) continue;
        // Full from 8 pixels across (radius 4 px), a stand-in from 2 (radius 1 px).
        auto countAtLeast = [&](float radius) {
            return size_t(std::upper_bound(b.radii.begin(), b.radii.end(), radius, std::greater<float>()) - b.radii.begin());
        };
        size_t inFull = depth <= 0.0f ? b.radii.size() : countAtLeast(4.0f * depth / perUnit);
        size_t shown = depth <= 0.0f ? b.radii.size() : countAtLeast(depth / perUnit);
        FrameContext::LightSet lights = f.nearestLights(b.centre, b.radius);
        if (inFull > 0) out.push_back({b.vao, 0, GLsizei(b.fullEnd[inFull]), int(inFull), lights});
        if (shown > inFull)
            out.push_back({b.vao, GLsizei(b.standInBase + b.standInEnd[inFull]),
                           GLsizei(b.standInEnd[shown] - b.standInEnd[inFull]), int(shown - inFull), lights});
    }
}
