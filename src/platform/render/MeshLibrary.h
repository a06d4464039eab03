#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FlatMesh.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshShape.h"

class MeshRenderer;

// A mesh on the GPU, ready to draw as instances, with its flat-shaded corners kept for the static
// geometry and a stand-in of about a dozen triangles for when it is only a few pixels across.
struct GpuMesh {
    int id = 0;  // 0, 1, 2... in the order the meshes were first drawn
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 centre{0.0f};
    glm::vec3 halfSize{0.0f};  // of its bounding box
    float radius = 0.0f;
    float longestEdge = 0.0f;
    std::shared_ptr<const FlatMesh> flat;
    GpuMesh* standIn = this;
    // Round primitives come with coarser copies for when they are small on the screen.
    MeshShape shape;
    bool roundPrimitive = false;
    std::array<GpuMesh*, 3> coarser{};  // half, a quarter, an eighth of the sides
    // Primitives of one kind are drawn together whatever their sizes: as the same shape at unit
    // size, placed by `fromUnit`. nullptr when it is that shape already, or no primitive.
    GpuMesh* unit = nullptr;
    glm::mat4 fromUnit{1.0f};
};

// The meshes of one renderer, by the key of their shape; each is uploaded once.
class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The renderer's mesh (nullptr when its shape cannot be built), remembered in the renderer.
    GpuMesh* find(MeshRenderer& renderer);
    // The copy of `mesh` to draw when its bounding radius spans `radiusPixels` on the screen.
    GpuMesh* forSize(GpuMesh& mesh, float radiusPixels);
    size_t size() const { return byId_.size(); }

private:
    GpuMesh* upload(const std::string& key, const geometry::MeshData& data, bool& fresh);
    GpuMesh* makeStandIn(const std::string& key, const GpuMesh& mesh, const geometry::MeshData& data);
    void linkUnit(GpuMesh& mesh, MeshShape shape, const glm::mat4& offset = glm::mat4(1.0f));

    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::vector<GpuMesh*> byId_;
};
