#pragma once
#include <cstdint>
#include <vector>

#include "platform/geometry/Shapes.h"

// A mesh made ready for flat shading: each face carries its own normal (turned to the side the
// mesh's normals point to), and corners shared by faces that lie in one plane are stored once.
// Vertices are x, y, z, nx, ny, nz.
struct FlatMesh {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    float longestEdge = 0.0f;
    size_t vertexCount() const { return vertices.size() / 6; }
};

FlatMesh makeFlatMesh(const geometry::MeshData& mesh);
