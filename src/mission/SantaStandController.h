#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Animator;
class AudioSource;

// Santa on foot at the drop spot: run, idle and fight poses, and a press-and-hold fight button
// that shows the fight effect while a troublemaker is within reach.
class SantaStandController : public Component {
public:
    Ref<Object> _Particle;
    Ref<Animator> anim;
    Ref<AudioSource> As;

    void Awake() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void Running();
    void Idle();
    void Fight();
    void ButtonPressed();
    void ButtonUnpressed();

private:
    void pose(bool run, bool idle, bool fight);
    void band();
};
