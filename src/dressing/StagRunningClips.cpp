/*
 * Update measures the body's speed, clipFor picks a clip name and the player is asked for it again
 * each frame, changed or not.
 */
#include "dressing/StagRunningClips.h"

#include <glm/glm.hpp>

#include "platform/anim/Animation.h"
#include "platform/content/Fields.h"
#include "platform/physics/Rigidbody.h"

void StagRunningClips::fields(Fields& f) { f("_playerRigidbody", _playerRigidbody)("anim", anim)("_Speed", _Speed); }

// Returns a reference to a static string or to idle_, so the idle name lasts only as long as this
// component.
const std::string& StagRunningClips::clipFor(float speed) const {
    static const std::string run = "run", walk = "walk";
    if (speed > 11.0f) return run;
    if (speed > 1.0f) return walk;
    return idle_;
}

void StagRunningClips::Update() {
    if (!_playerRigidbody || !anim) return;
    _Speed = glm::length(_playerRigidbody->velocity());
    anim->Play(clipFor(_Speed));
}
