#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/object/Component.h"

class Animation;
class Sequence;

// One clip of a mover and the speed it plays at; an empty clip is skipped.
struct _AnimationClips {
    AnimationClipRef __Animation;
    float _ClipSpeed = 1.0f;
};

template <>
struct FieldCodec<_AnimationClips> {
    static bool read(const ContentValue& j, _AnimationClips& v, FieldContext& ctx, std::string& error);
};

// A prop that shuttles between where it starts and `_FowardMovement` further on, pausing at
// each end, for ever; a sleigh that touches its trigger is shoved along its forward axis.
// Clip 0 plays during the pause at the start, clip 1 during the pause at the far end, clip 2
// while it moves.
class ObjectMover : public Component {
public:
    static constexpr float kShove = 10.0f;  // velocity change, metres per second

    Ref<Animation> _Anim;
    float _ForwardStayWaitTime = 2.0f;
    float _BackStayWaitTime = 2.0f;
    float _ForwarMovementTimeDuration = 3.0f;
    float _BackwardMovementTimeDuration = 3.0f;
    glm::vec3 _FowardMovement{0.0f, 0.0f, 5.0f};
    std::vector<_AnimationClips> animationClips;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;

private:
    bool ready() const;
    Sequence Shuttle();
    Sequence Move(glm::vec3 from, glm::vec3 to, float duration, size_t pauseClip, float pause);
    void play(const _AnimationClips& entry);
};
