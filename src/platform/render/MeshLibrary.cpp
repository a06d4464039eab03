#include "platform/render/MeshLibrary.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace {
// Stand-ins stay about this small; a mesh already as small is its own.
constexpr size_t kStandInTriangles = 16;

// The sides that keep a round primitive to about a dozen triangles: an octahedron for a
// sphere, a square post for a cylinder, a six-sided cone.
int standInSides(const std::string& kind) { return kind == "sphere" || kind == "dome" || kind == "cylinder" ? 4 : 6; }
}  // namespace

// The OpenGL context must still be current here. The GpuMesh objects themselves are freed
// afterwards, with meshes_.
MeshLibrary::~MeshLibrary() {
    for (GpuMesh* m : byId_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
}

GpuMesh* MeshLibrary::find(MeshRenderer& r) {
    auto& slot = r.drawSlot;
    // A null mesh is not taken as an answer, so a shape without a mesh goes through the lookup
    // again on each call.
    if (slot.shapeVersion == r.shapeVersion() && slot.mesh) return const_cast<GpuMesh*>(static_cast<const GpuMesh*>(slot.mesh));
    slot.shapeVersion = r.shapeVersion();
    slot.mesh = nullptr;
    const geometry::MeshData* data = r.mesh();
    if (!data) return nullptr;
    bool fresh = false;
    const std::string& key = r.meshKey();
    GpuMesh* g = upload(key, *data, fresh);
    if (g && fresh) {
        const std::string& kind = r.shape.params.shape;
        // A box has no sides to take away, so it gets no coarser copies.
        if (kind != "box" && MeshShape::isPrimitive(kind)) {
            g->shape = r.shape;
            g->roundPrimitive = true;
        }
        // Comes after the shape and roundPrimitive are set, because makeStandIn() reads both.
        g->standIn = makeStandIn(key, *g, *data);
        linkUnit(*g, r.shape);
    }
    slot.mesh = g;
    return g;
}

GpuMesh* MeshLibrary::makeStandIn(const std::string& key, const GpuMesh& mesh, const geometry::MeshData& data) {
    if (data.triangleCount() <= kStandInTriangles) return const_cast<GpuMesh*>(&mesh);
    geometry::MeshData small;
    MeshShape shape;  // what it is drawn as: the shape with fewer sides, or a box
    glm::mat4 offset(1.0f);
    if (mesh.roundPrimitive) {
        shape = mesh.shape;
        shape.sides = standInSides(shape.params.shape);
        std::string error;
        if (auto built = shape.build(error)) small = *built;
    }
    // Also reached when the round shape with fewer sides could not be built.
    if (small.indices.empty()) {
        // Anything else: its bounding box.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (auto& p : data.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        shape = MeshShape();
        // The floor of 0.01 keeps a flat mesh, such as a plane, from getting a box without
        // thickness.
        shape.size = glm::max(hi - lo, glm::vec3(0.01f));
        small = primitives::box(shape.size);
        for (auto& p : small.positions) p += (lo + hi) * 0.5f;
        // The same shift as for the vertices above, for the way through the unit box: corners from
        // (0,0,0) to (2,4,2) give a box of that size moved by (1,2,1).
        offset = glm::translate(glm::mat4(1.0f), (lo + hi) * 0.5f);
    }
    bool fresh = false;
    GpuMesh* g = upload("stand-in of " + key, small, fresh);
    if (g && fresh) linkUnit(*g, shape, offset);
    return g ? g : const_cast<GpuMesh*>(&mesh);
}

// A round primitive drawn with about one facet per dozen pixels of its outline, in steps of
// halving its sides, never under four.
GpuMesh* MeshLibrary::forSize(GpuMesh& mesh, float radiusPixels) {
    // With 32 sides and a radius of 20 pixels, wanted is about 10.5: 16 sides are enough, 8 are
    // too few, so level 1 is drawn.
    if (!mesh.roundPrimitive) return &mesh;
    float wanted = 2.0f * 3.14159265f * radiusPixels / 12.0f;
    int level = 0;
    while (level < 3 && (mesh.shape.sides >> (level + 1)) >= std::max(4.0f, wanted)) ++level;
    if (level == 0) return &mesh;
    GpuMesh*& coarse = mesh.coarser[size_t(level - 1)];
    if (!coarse) {
        MeshShape s = mesh.shape;
        s.sides = mesh.shape.sides >> level;
        std::string error;
        auto data = s.build(error);
        bool fresh = false;
        coarse = data ? upload(s.key(), *data, fresh) : nullptr;
        if (coarse && !coarse->unit) linkUnit(*coarse, s);
        // Remembering the full mesh after a failure saves trying the build again every frame.
        if (!coarse) coarse = &mesh;
    }
    return coarse;
}

void MeshLibrary::linkUnit(GpuMesh& mesh, MeshShape shape, const glm::mat4& offset) {
    if (!MeshShape::isPrimitive(shape.params.shape) || shape.size == glm::vec3(1.0f)) return;
    glm::vec3 size = shape.size;
    shape.size = glm::vec3(1.0f);
    std::string error;
    auto data = shape.build(error);
    bool fresh = false;
    GpuMesh* unit = data ? upload(shape.key(), *data, fresh) : nullptr;
    if (!unit || unit == &mesh) return;
    mesh.unit = unit;
    // The size is applied first, then the offset, so the offset is not scaled.
    mesh.fromUnit = offset * glm::scale(glm::mat4(1.0f), size);
}

GpuMesh* MeshLibrary::upload(const std::string& key, const geometry::MeshData& data, bool& fresh) {
    // The map owns each mesh through a pointer, so its address holds while the map grows; byId_,
    // standIn, unit and the renderers' slots rely on that.
    auto [it, added] = meshes_.try_emplace(key);
    fresh = added;
    if (!added) return it->second && it->second->indexCount ? it->second.get() : nullptr;
    it->second = std::make_unique<GpuMesh>();
    GpuMesh& g = *it->second;

    auto flat = std::make_shared<FlatMesh>(makeFlatMesh(data));
    g.longestEdge = flat->longestEdge;
    g.indexCount = GLsizei(flat->indices.size());
    // The empty entry stays in the map: later calls with this key return nullptr at once, and it
    // takes no id.
    if (!g.indexCount) return nullptr;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : data.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    g.centre = (lo + hi) * 0.5f;
    g.halfSize = (hi - lo) * 0.5f;
    // Measured from the centre of the box to the farthest vertex, which can be less than half the
    // box's diagonal.
    for (auto& p : data.positions) g.radius = std::max(g.radius, glm::length(p - g.centre));

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flat->vertices.size() * sizeof(float)), flat->vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(flat->indices.size() * sizeof(uint32_t)), flat->indices.data(),
                 GL_STATIC_DRAW);
    gl::attribute(0, 3, GL_FLOAT, 6 * sizeof(float), 0);
    gl::attribute(1, 3, GL_FLOAT, 6 * sizeof(float), 3 * sizeof(float));
    // These five advance once per instance. Their pointers are set by MeshPass::bindInstances()
    // before each draw.
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.flat = std::move(flat);
    // The id is the index in byId_, without gaps, so MeshPass can use it to index its batches.
    g.id = int(byId_.size());
    byId_.push_back(&g);
    return &g;
}
