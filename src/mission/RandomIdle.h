#pragma once
#include "platform/anim/StateMachineBehaviour.h"

// On an idle state: each entry picks one of six idle variations for the "idle" parameter.
class RandomIdle : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};
