/*
 * Builds a triangle mesh from a shape description, or takes one from setMesh(), and makes a static
 * Bullet shape of it. The mesh is kept unscaled in mesh_, and built_ says whether it is current;
 * makeShape() applies the scale to a fresh copy of the triangles.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/content/Fields.h"
#include "platform/physics/BulletWorld.h"

void MeshCollider::fields(Fields& f) {
    Collider::fields(f);
    shape.fields(f);
    if (!f.reading()) return;
    // The description may have changed, so an earlier mesh, even one from setMesh(), is replaced.
    built_ = false;
    std::string error;
    if (!buildMesh(error)) {
        f.fail("shape", error + "; the collider is left out");
        valuesWereReported();
    }
}

void MeshCollider::setMesh(geometry::MeshData mesh) {
    mesh_ = std::move(mesh);
    built_ = true;
}

const geometry::MeshData& MeshCollider::mesh() {
    std::string error;
    if (!built_) buildMesh(error);
    return mesh_;
}

bool MeshCollider::buildMesh(std::string& error) {
    mesh_ = geometry::build(shape, error);
    // Set even when the build fails, so a bad description is not built again on each use.
    built_ = true;
    if (error.empty() && mesh_.triangleCount() == 0) error = "the shape has no triangles";
    return error.empty();
}

bool MeshCollider::makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field,
                             std::string& error) {
    field = "shape";
    if (!built_ && !buildMesh(error)) return false;
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto& p = mesh_.positions;
    for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
        uint32_t a = mesh_.indices[i], b = mesh_.indices[i + 1], c = mesh_.indices[i + 2];
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        btVector3 va(p[a].x * scale.x, p[a].y * scale.y, p[a].z * scale.z);
        btVector3 vb(p[b].x * scale.x, p[b].y * scale.y, p[b].z * scale.z);
        btVector3 vc(p[c].x * scale.x, p[c].y * scale.y, p[c].z * scale.z);
        // This is the squared length of the cross product, so triangles below about 5e-7 in area
        // are dropped.
        btScalar area2 = (vb - va).cross(vc - va).length2();
        if (!std::isfinite(area2) || area2 < 1e-12f) continue;  // degenerate or not a number
        triangles->addTriangle(va, vb, vc);
    }
    if (triangles->getNumTriangles() == 0) return error = "a mesh collider needs at least one triangle", false;
    out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // Bullet's shape only points at the triangles, so they must live as long as it does.
    out.mesh = std::move(triangles);
    return true;
}
