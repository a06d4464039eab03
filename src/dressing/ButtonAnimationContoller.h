#pragma once
#include "platform/object/Component.h"

class Animator;

// Plays a button's pressed and released animations: bound to its press and release events.
class ButtonAnimationContoller : public Component {
public:
    void OnEnable() override;
    void OnButtonPressed();
    void OnButtonRelease();
    void methods(Methods& m) override;

private:
    Ref<Animator> animator_;
};
