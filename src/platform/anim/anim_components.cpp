#include "platform/anim/anim_components.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/object/Registry.h"

namespace {
// Animation steps in LateUpdate ahead of the game's own LateUpdate (cameras that follow animated
// objects see this frame's pose), as if between Update and LateUpdate.
constexpr int kAnimationOrder = -10000;
}  // namespace

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator", kAnimationOrder);
    registry.add<Animation>("Animation", kAnimationOrder);
    registry.add<PlayableDirector>("PlayableDirector", kAnimationOrder);
}
