/*
 * Sprite renderers enter one shared list when enabled and leave it when disabled; `fields` passes
 * their settings by name to a `Fields` visitor.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/content/Fields.h"
#include "platform/image/Sprite.h"

namespace {
std::vector<SpriteRenderer*>& enabledList() {
    // Built on first call, so it exists even if used during static initialisation.
    static std::vector<SpriteRenderer*> list;
    return list;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() { return enabledList(); }
void SpriteRenderer::OnEnable() { enlist(enabledList(), this); }
void SpriteRenderer::OnDisable() { delist(enabledList(), this); }

void SpriteRenderer::fields(Fields& f) {
    f("sprite", sprite)("color", material_.color)("size", size)("billboard", billboard)("additive", additive);
}
