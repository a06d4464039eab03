/*
 * Keeps the lists of enabled and of loose renderers, and builds each renderer's mesh when it is
 * first asked for. makeStill() takes a renderer off the loose list and ties it to a flag shared
 * with its transform; makeLoose() undoes both. Changing the shape or glow marks it stale.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/object/Object.h"

namespace {
std::vector<MeshRenderer*>& enabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
std::vector<MeshRenderer*>& looseList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return enabledList(); }
const std::vector<MeshRenderer*>& MeshRenderer::looseRenderers() { return looseList(); }

MeshRenderer::~MeshRenderer() {
    markStale();
    // Empties the place that points to this renderer, so its holder is not left with a dangling
    // pointer.
    if (member_) *member_ = nullptr;
    if (stale_ && transform().movedFlag() == stale_) transform().setMovedFlag(nullptr);
}

void MeshRenderer::OnEnable() {
    enlist(enabledList(), this);
    enabled_ = true;
    // A renderer still tied to a stale flag waits for makeLoose() before it is listed again.
    if (!stale_) makeLoose();
}

void MeshRenderer::OnDisable() {
    delist(enabledList(), this);
    enabled_ = false;
    markStale();
    leaveLoose();
}

// Removes in constant time by moving the last renderer into the gap, so the order is not kept. Its
// slot number has to move with it.
void MeshRenderer::leaveLoose() {
    if (!loose_) return;
    MeshRenderer* last = looseList().back();
    looseList()[looseSlot_] = last;
    last->looseSlot_ = looseSlot_;
    looseList().pop_back();
    loose_ = false;
}

bool MeshRenderer::makeStill(bool* stale, MeshRenderer** member) {
    bool* watched = transform().movedFlag();
    // A transform holds one flag. If another owner has it, this refuses before changing anything.
    if (watched && watched != stale_) return false;
    leaveLoose();
    stale_ = stale;
    member_ = member;
    *stale_ = false;
    changedFlag_ = stale;
    transform().setMovedFlag(stale);
    return true;
}

void MeshRenderer::makeLoose() {
    if (stale_ && transform().movedFlag() == stale_) transform().setMovedFlag(nullptr);
    stale_ = nullptr;
    member_ = nullptr;
    changedFlag_ = nullptr;
    // A disabled renderer is only untied here; OnEnable() lists it later.
    if (enabled_ && !loose_) {
        looseSlot_ = looseList().size();
        looseList().push_back(this);
        loose_ = true;
    }
}

void MeshRenderer::setEmissive(const glm::vec4& glow) {
    emissive = glow;
    markStale();
}

void MeshRenderer::setShape(const MeshShape& s) {
    markStale();
    shape = s;
    built_ = false;
    // Tells MeshLibrary::find() that the mesh it remembers is out of date.
    ++shapeVersion_;
    mesh_.reset();
}

const geometry::MeshData* MeshRenderer::mesh() {
    if (!built_) {
        // Set before building, so a shape that fails is logged once and not tried again until
        // setShape().
        built_ = true;
        key_ = shape.key();
        std::string error;
        mesh_ = shape.build(error);
        if (!mesh_) Log::line("MeshRenderer on " + gameObject().path() + ": " + error);
    }
    return mesh_.get();
}

const std::string& MeshRenderer::meshKey() {
    // Makes sure key_ belongs to the current shape.
    mesh();
    return key_;
}

void MeshRenderer::fields(Fields& f) {
    shape.fields(f);
    f("color", material_.color)("emissive", emissive);
}
