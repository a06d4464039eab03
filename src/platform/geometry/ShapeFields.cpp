/*
 * Declares all parameters whichever shape is named; build() checks just those that the named shape
 * uses.
 */
#include "platform/content/Fields.h"
#include "platform/geometry/Shapes.h"

namespace geometry {

void ShapeParams::fields(Fields& f) {
    f("shape", shape)("width", width)("length", length)("height", height)("radius", radius)("shift", shift);
    f("segments", segments)("columns", columns)("rows", rows)("cellSize", cellSize)("points", points);
    f("heights", heights);
}

}  // namespace geometry
