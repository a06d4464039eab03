#pragma once
#include <glm/glm.hpp>

#include "platform/geometry/Shapes.h"

// Low-poly solids centred on the origin and filling a box of `size` (x width, y height, z depth):
// a box, a sphere (an ellipsoid for uneven sizes), an upright cylinder and an upright cone; and a
// dome, the sphere without the rings wholly below its middle, for what is sunk in the ground to
// at least its middle (a hill, a snow bank): what shows is the sphere's own faces.
// `sides` is the number of facets round the vertical axis (the sphere has sides / 2 rings). An
// uncapped cylinder or cone has no flat ends, for where they are never seen: a trunk's ends in
// the ground and in the tree, a fir tier's underside.
namespace primitives {
geometry::MeshData box(glm::vec3 size);
geometry::MeshData sphere(glm::vec3 size, int sides);
geometry::MeshData dome(glm::vec3 size, int sides);
geometry::MeshData cylinder(glm::vec3 size, int sides, bool capped = true);
geometry::MeshData cone(glm::vec3 size, int sides, bool capped = true);
}  // namespace primitives
