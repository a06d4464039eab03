/*
 * Draws a number from 0 to 5, both ends included, from the engine's shared random generator and
 * passes it to the animator.
 */
#include "mission/RandomIdle.h"

#include <random>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"

void RandomIdle::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    std::uniform_int_distribution<int> pick(0, 5);
    int idle = pick(animator.gameObject().engine().random());
    animator.SetInteger("idle", idle);
    Log::line("entered in animator End " + std::to_string(idle));
}
