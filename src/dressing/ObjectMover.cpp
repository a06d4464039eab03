/*
 * Start checks the settings, hands the clips to the player and launches one coroutine, Shuttle,
 * which awaits Move for each leg in turn. Both ends are fixed when the shuttle begins, so a later
 * change to _FowardMovement does not shift the route. The trigger's push runs apart from the
 * coroutine and does not interrupt it.
 */
#include "dressing/ObjectMover.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Time.h"
#include "platform/anim/Animation.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/base/Log.h"
#include "platform/base/Clock.h"
#include "platform/time/Sequence.h"

bool FieldCodec<_AnimationClips>::read(const ContentValue& j, _AnimationClips& v, FieldContext& ctx,
                                       std::string& error) {
    if (!j.isRecord()) return error = "expected a clip entry {\"__Animation\", \"_ClipSpeed\"}", false;
    // Filled aside and moved into `v` only once every key has been read, so a failed read leaves
    // `v` untouched. A key left out keeps the struct's default.
    _AnimationClips entry;
    for (auto& [key, value] : j.members()) {
        // A null clip is accepted and leaves the entry empty.
        bool ok = key == "__Animation" ? value.isNull() || FieldCodec<AnimationClipRef>::read(value, entry.__Animation, ctx, error)
                  : key == "_ClipSpeed" ? FieldCodec<float>::read(value, entry._ClipSpeed, ctx, error)
                                        : (error = "unknown clip entry key \"" + std::string(key) + "\"", false);
        if (!ok) return false;
    }
    v = std::move(entry);
    return true;
}

void ObjectMover::fields(Fields& f) {
    f("_Anim", _Anim)("_ForwardStayWaitTime", _ForwardStayWaitTime)("_BackStayWaitTime", _BackStayWaitTime)(
        "_ForwarMovementTimeDuration", _ForwarMovementTimeDuration)(
        "_BackwardMovementTimeDuration", _BackwardMovementTimeDuration)("_FowardMovement", _FowardMovement)(
        "animationClips", animationClips);
}

// A mover that could never finish a move, or has no clip for one of its phases, stays where it is.
bool ObjectMover::ready() const {
    std::string who = "ObjectMover on " + gameObject().path() + ": ";
    // Written as "not above 0" so that NaN is refused too; Move divides by these durations.
    if (!(_ForwarMovementTimeDuration > 0.0f) || !(_BackwardMovementTimeDuration > 0.0f))
        return Log::line(who + "a move needs a duration above 0; it stays still"), false;
    // Move indexes entries 0, 1 and 2 without checking.
    if (animationClips.size() < 3)
        return Log::line(who + "needs three clip entries (start, far end, moving); it stays still"), false;
    glm::vec3 far = transform().position() + _FowardMovement;
    // The sum is tested, not just the offset, since two finite values can still overflow.
    if (!std::isfinite(far.x) || !std::isfinite(far.y) || !std::isfinite(far.z))
        return Log::line(who + "the far point is out of reach; it stays still"), false;
    return true;
}

void ObjectMover::Start() {
    if (!ready()) return;
    if (_Anim)
        for (auto& entry : animationClips)
            if (entry.__Animation) _Anim->AddClip(entry.__Animation);
    StartCoroutine(Shuttle());
}

// Move pauses before it travels, so the prop waits at its start before the first leg. With the
// default settings a round takes about 2 + 3 + 2 + 3 = 10 seconds.
Sequence ObjectMover::Shuttle() {
    glm::vec3 a = transform().position();
    glm::vec3 b = a + _FowardMovement;
    for (;;) {
        // The pause before the outward leg is _BackStayWaitTime; _ForwardStayWaitTime is spent at
        // the far end.
        co_await Move(a, b, _ForwarMovementTimeDuration, 0, _BackStayWaitTime);
        co_await Move(b, a, _BackwardMovementTimeDuration, 1, _ForwardStayWaitTime);
    }
}

Sequence ObjectMover::Move(glm::vec3 from, glm::vec3 to, float duration, size_t pauseClip, float pause) {
    play(animationClips[pauseClip]);
    co_await WaitForSeconds(pause);
    play(animationClips[2]);
    float i = 0.0f;
    // `i` is the share of the way covered: with a duration of 3, a frame of 0.3 s adds 0.1.
    const float rate = 1.0f / duration;
    while (i < 1.0f) {
        i += Time::deltaTime() * rate;
        // The cap stops a long last frame from overshooting, and working from fixed ends keeps
        // rounding from building up over many rounds.
        transform().setPosition(from + (to - from) * std::min(i, 1.0f));
        co_await NextFrame();
    }
}

void ObjectMover::play(const _AnimationClips& entry) {
    if (!_Anim || !entry.__Animation) return;
    _Anim->Play(entry.__Animation->name);
    _Anim->setSpeed(entry.__Animation->name, entry._ClipSpeed);
}

void ObjectMover::OnTriggerEnter(Collider& other) {
    Object& visitor = other.gameObject();
    // The tag is read from the collider's own object, but the body may sit on a parent; a visitor
    // with no body is not pushed.
    if (visitor.tag != "Sleigh" && visitor.tag != "Player") return;
    if (auto* body = visitor.GetComponentInParent<Rigidbody>())
        body->AddForce(transform().forward() * kShove, ForceMode::VelocityChange);
}
