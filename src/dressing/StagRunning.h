#pragma once
#include "platform/object/Component.h"

class Animator;
class Rigidbody;
class Sequence;

// A reindeer's gait from the speed of the body it pulls, every 0.4 s: the animator's "Speed"
// is 0 standing, 1 walking (from 0.4 m/s), 2 trotting (above 8) and 3 galloping (above 15).
class StagRunning : public Component {
public:
    static constexpr float kInterval = 0.4f;

    Ref<Rigidbody> _playerRigidbody;
    Ref<Animator> anim;
    float _Speed = 0.0f;

    static int gaitFor(float speed);

    void Start() override;
    void fields(Fields& f) override;

private:
    Sequence Pace();
};
