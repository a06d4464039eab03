/*
 * Turns a shape description into a shared mesh. The description is first written out as a text
 * key, which looks the mesh up in a cache; only on a miss is it checked and built. A field that
 * affects the geometry must therefore also be in the key, or two different shapes would share one
 * mesh.
 */
#include "platform/render/MeshShape.h"

#include <fmt/format.h>

#include <map>

#include "platform/content/Fields.h"
#include "platform/render/Primitives.h"

void MeshShape::fields(Fields& f) {
    params.fields(f);
    f("size", size)("sides", sides)("capped", capped);
}

bool MeshShape::isPrimitive(const std::string& kind) {
    return kind == "box" || kind == "sphere" || kind == "dome" || kind == "cylinder" || kind == "cone";
}

std::string MeshShape::key() const {
    const auto& p = params;
    if (isPrimitive(p.shape)) {
        // Boxes have no facets, so two that differ only in sides get the same key; likewise capped
        // counts only for the kinds with flat ends.
        int facets = p.shape == "box" ? 0 : sides;
        bool open = !capped && (p.shape == "cylinder" || p.shape == "cone");
        return fmt::format("{} {} {} {} {}{}", p.shape, size.x, size.y, size.z, facets, open ? " open" : "");
    }
    std::string k = fmt::format("{} {} {} {} {} {} {} {} {} {}", p.shape, p.width, p.length, p.height, p.radius,
                                p.shift, p.cellSize, p.segments, p.columns, p.rows);
    for (auto& q : p.points) k += fmt::format(" {},{},{}", q.x, q.y, q.z);
    for (float h : p.heights) k += fmt::format(" {}", h);
    return k;
}

// The cache keeps its own reference, so a mesh outlives the renderers using it. Failures are not
// stored: asking again for a bad shape checks it again and sets the error again.
std::shared_ptr<const geometry::MeshData> MeshShape::build(std::string& error) const {
    static std::map<std::string, std::shared_ptr<const geometry::MeshData>> cache;
    std::string k = key();
    if (auto it = cache.find(k); it != cache.end()) return it->second;

    geometry::MeshData mesh;
    const std::string& kind = params.shape;
    if (isPrimitive(kind)) {
        // Asked as "not all positive" so that a NaN size is refused too.
        if (!(size.x > 0 && size.y > 0 && size.z > 0)) return error = "a size must be positive", nullptr;
        if (sides < 3 || sides > 256) return error = "sides must be 3 to 256", nullptr;
        mesh = kind == "box"        ? primitives::box(size)
               : kind == "sphere"   ? primitives::sphere(size, sides)
               : kind == "dome"     ? primitives::dome(size, sides)
               : kind == "cylinder" ? primitives::cylinder(size, sides, capped)
                                    : primitives::cone(size, sides, capped);
    } else if (geometry::isShapeKind(kind)) {
        mesh = geometry::build(params, error);
        // No triangles counts as a failure here, and nothing is cached.
        if (mesh.indices.empty()) return nullptr;
    } else {
        error = "unknown shape \"" + kind + "\"";
        return nullptr;
    }
    auto shared = std::make_shared<const geometry::MeshData>(std::move(mesh));
    cache[k] = shared;
    return shared;
}
