#pragma once
#include "platform/geometry/Shapes.h"
#include "platform/physics/Collider.h"

// A fixed triangle mesh (roads, loops, ramps, terrain) built from the same shape description the
// renderer draws: {"type": "MeshCollider", "shape": "loop", "radius": 12, "width": 5, ...}.
// Game code may also hand it a mesh directly with setMesh().
class MeshCollider : public Collider {
public:
    geometry::ShapeParams shape;

    void fields(Fields& f) override;
    void setMesh(geometry::MeshData mesh);
    const geometry::MeshData& mesh();  // built from `shape` on first use

    bool makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) override;
    bool concave() const override { return true; }

private:
    bool buildMesh(std::string& error);
    geometry::MeshData mesh_;
    bool built_ = false;
};
