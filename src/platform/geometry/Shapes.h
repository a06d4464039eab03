#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class Fields;

// Procedural meshes shared by the renderer and the physics: the drawn road is the driven road.
// All shapes are in the object's local space, +Y up, +Z forward, in metres.
namespace geometry {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position
    std::vector<uint32_t> indices;    // three per triangle, counter-clockwise seen from the normal side
    size_t triangleCount() const { return indices.size() / 3; }
};

// A flat quad on y = 0, centred on the origin.
MeshData plane(float width, float length);

// A wedge centred on x = 0: its driving surface starts on the ground at z = 0 and rises to `height`
// at z = length; closed with sides and a back face.
MeshData ramp(float width, float length, float height);

// A vertical loop driven on its inside: entered at the origin heading +Z, it climbs a circle of
// `radius` (bottom at y = 0, top at y = 2 * radius) and drifts `shift` metres along +X over one
// turn so that the exit runs beside the entry. `segments` steps around the circle.
MeshData verticalLoop(float radius, float width, float shift, int segments);

// A road strip of `width` along a centre line of at least two points; its surface faces up. A line
// whose last point repeats the first closes into a ring without a seam.
MeshData roadStrip(const std::vector<glm::vec3>& centre, float width);

// A height grid of columns x rows vertices spaced `cellSize`, centred on the origin in x and z;
// heights are row-major (row = z index), one per vertex.
MeshData heightGrid(int columns, int rows, float cellSize, const std::vector<float>& heights);

// A shape described in content: "shape" names the kind, the other keys are its parameters.
//   "plane": width, length          "ramp": width, length, height
//   "loop": radius, width, shift, segments
//   "road": points, width           "heightfield": columns, rows, cellSize, heights
struct ShapeParams {
    std::string shape;
    float width = 4.0f;
    float length = 10.0f;
    float height = 2.0f;
    float radius = 8.0f;
    float shift = 0.0f;
    float cellSize = 1.0f;
    int segments = 48;
    int columns = 0;
    int rows = 0;
    std::vector<glm::vec3> points;
    std::vector<float> heights;

    void fields(Fields& f);  // declares the keys above on a component's fields
};

bool isShapeKind(const std::string& shape);

// Builds the described mesh; on bad parameters returns an empty mesh and says why in `error`.
MeshData build(const ShapeParams& params, std::string& error);

}  // namespace geometry
