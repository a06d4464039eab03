/*
 * A coroutine samples the speed at intervals and gives the animator a gait number instead of the
 * speed itself.
 */
#include "dressing/StagRunning.h"

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Sequence.h"

void StagRunning::fields(Fields& f) { f("_playerRigidbody", _playerRigidbody)("anim", anim)("_Speed", _Speed); }

// The upper bounds belong to the slower gait: exactly 8 still gives 1, and exactly 15 gives 2.
int StagRunning::gaitFor(float speed) {
    if (speed < 0.4f) return 0;
    if (speed <= 8.0f) return 1;
    if (speed <= 15.0f) return 2;
    return 3;
}

void StagRunning::Start() { StartCoroutine(Pace()); }

Sequence StagRunning::Pace() {
    for (;;) {
        // While either is unset the last gait stands, and the loop keeps checking.
        if (_playerRigidbody && anim) {
            _Speed = glm::length(_playerRigidbody->velocity());
            anim->SetInteger("Speed", gaitFor(_Speed));
        }
        co_await WaitForSeconds(kInterval);
    }
}
