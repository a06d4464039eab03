#pragma once
#include <string>

#include "platform/object/Component.h"

class Animation;
class Rigidbody;

// A reindeer's gait from the speed of the body it pulls, each frame, on a clip player: "run"
// above 11 m/s, "walk" above 1, otherwise the model's own idle clip.
class StagRunningClips : public Component {
public:
    Ref<Rigidbody> _playerRigidbody;
    Ref<Animation> anim;
    float _Speed = 0.0f;

    explicit StagRunningClips(std::string idleClip) : idle_(std::move(idleClip)) {}
    const std::string& clipFor(float speed) const;

    void Update() override;
    void fields(Fields& f) override;

private:
    std::string idle_;
};

class StagRunning1 : public StagRunningClips {
public:
    StagRunning1() : StagRunningClips("idle1 for forth") {}
};

class StagRunning2 : public StagRunningClips {
public:
    StagRunning2() : StagRunningClips("idle1") {}
};

class StagRunning3 : public StagRunningClips {
public:
    StagRunning3() : StagRunningClips("idle 1 for second") {}
};
