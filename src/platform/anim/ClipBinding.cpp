/*
 * Looks up a clip's targets once, at construction, and on each apply writes the sampled curves
 * into their transforms, matching curve and target by index.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/base/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

ClipBinding::ClipBinding(AnimationClipRef clip, Object& root) : clip_(std::move(clip)) {
    if (!clip_) return;
    for (const auto& curve : clip_->curves) {
        Object* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target)
            Log::line("animation: clip \"" + clip_->name + "\" finds no \"" + curve.path + "\" under \"" + root.path() + "\"");
        // A missing target is stored too; skipping it would shift later targets onto the wrong
        // curves.
        targets_.emplace_back(target);
    }
}

void ClipBinding::apply(float time, float weight) const {
    if (!clip_) return;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Object* o = targets_[i].get();
        if (!o) continue;
        const auto& curve = clip_->curves[i];
        Transform& t = o->transform;
        // Partial weights start from the value held now: 10 towards 20 at weight 0.25 gives 12.5.
        if (!curve.position.empty())
            t.localPosition = glm::mix(t.localPosition.get(), AnimationClip::sample(curve.position, time), weight);
        if (!curve.rotation.empty()) {
            glm::quat q = eulerDegrees(AnimationClip::sample(curve.rotation, time));
            t.localRotation = weight >= 1.0f ? q : glm::slerp(t.localRotation.get(), q, weight);
        }
        if (!curve.scale.empty()) t.localScale = glm::mix(t.localScale.get(), AnimationClip::sample(curve.scale, time), weight);
    }
}
