#include "platform/render/MeshRenderer.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/object/Object.h"

namespace {
std::vector<MeshRenderer*>& enabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return enabledList(); }

void MeshRenderer::OnEnable() { enlist(enabledList(), this); }
void MeshRenderer::OnDisable() { delist(enabledList(), this); }

void MeshRenderer::setShape(const MeshShape& s) {
    shape = s;
    built_ = false;
    ++shapeVersion_;
    mesh_.reset();
}

const geometry::MeshData* MeshRenderer::mesh() {
    if (!built_) {
        built_ = true;
        key_ = shape.key();
        std::string error;
        mesh_ = shape.build(error);
        if (!mesh_) Log::line("MeshRenderer on " + gameObject().path() + ": " + error);
    }
    return mesh_.get();
}

const std::string& MeshRenderer::meshKey() {
    mesh();
    return key_;
}

void MeshRenderer::fields(Fields& f) {
    shape.fields(f);
    f("color", material_.color)("emissive", emissive);
}
