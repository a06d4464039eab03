#pragma once
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/object/Ref.h"

class Object;

// A clip bound to the objects it moves, found by path under the object that plays it.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(AnimationClipRef clip, Object& root);

    const AnimationClipRef& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }

    // Poses the bound objects as the clip has them at `time` (clip seconds). A weight below 1
    // mixes the clip's pose with what the objects hold (cross-fades).
    void apply(float time, float weight = 1.0f) const;

private:
    AnimationClipRef clip_;
    std::vector<Ref<Object>> targets_;  // one per curve
};
