#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/geometry/Shapes.h"

class Fields;

// The shape a mesh renderer draws, as content describes it:
//   "shape": "box" | "sphere" | "dome" | "cylinder" | "cone"  sized by "size" [x, y, z] (default 1) with
//            "sides" facets round (default 12), a cylinder or a cone without its flat ends with
//            "capped": false;
//   "shape": "plane" | "ramp" | "loop" | "road" | "heightfield"  with the parameters the physics
//            uses for the same shape (width, length, height, radius, ...), so that what is drawn
//            is what is driven on.
struct MeshShape {
    geometry::ShapeParams params;
    glm::vec3 size{1.0f};
    int sides = 12;
    bool capped = true;

    MeshShape() { params.shape = "box"; }
    void fields(Fields& f);

    static bool isPrimitive(const std::string& kind);
    // A text naming the mesh exactly: equal keys build equal meshes (and draw as one batch).
    std::string key() const;
    // The mesh, built once per key and shared; nullptr with `error` set when it cannot be built.
    std::shared_ptr<const geometry::MeshData> build(std::string& error) const;
};
