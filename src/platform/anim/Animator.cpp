/*
 * Runs an animation state machine over a shared controller that describes parameters, states and
 * transitions, while this component holds the current values and times. build makes the per-object
 * data, and LateUpdate drives step: advance the time, take at most one transition, tell the
 * state's behaviours, then apply the pose. Setting a parameter only stores a value; its effect
 * comes when a later step checks the transitions. Play switches state directly, but leaves
 * entering it to the next step.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"

using Type = AnimatorParameterType;
using Mode = AnimatorCondition::Mode;

namespace {
// Times add up from frame steps in floats: 10 × 0.02 may fall a hair short of 0.2.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

bool FieldCodec<AnimatorUpdateMode>::read(const ContentValue& j, AnimatorUpdateMode& v, FieldContext&,
                                          std::string& error) {
    const std::string& s = j.asString();
    if (s == "Normal") return v = AnimatorUpdateMode::Normal, true;
    if (s == "UnscaledTime") return v = AnimatorUpdateMode::UnscaledTime, true;
    return error = "expected \"Normal\" or \"UnscaledTime\"", false;
}

void Animator::fields(Fields& f) {
    f("controller", controller)("speed", speed)("updateMode", updateMode)(
        "keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

void Animator::methods(Methods& m) {
    m("SetTrigger", &Animator::setTriggerFromEvent)("SetBoolTrue", &Animator::setTrueFromEvent)(
        "SetBoolFalse", &Animator::setFalseFromEvent);
}

namespace {
// Resolves object paths in a behaviour's fields under the animator's object.
struct BehaviourContext : FieldContext {
    Object& root;
    explicit BehaviourContext(Object& r) : root(r) {}
    Object* resolve(const std::string& path) override { return root.Find(path); }
    ContentLibrary& library() override { return root.engine().content(); }
};
}  // namespace

// Does nothing while the controller is the one last built, so methods call it freely, and a
// replaced controller is picked up at the next such call. params_, behaviours_ and bindings_ use
// the controller's own indices; entries must be added in its order, one per parameter or state.
void Animator::build() {
    if (built_ == controller) return;
    built_ = controller;
    params_.clear();
    behaviours_.clear();
    bindings_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) params_.push_back({p.type, p.defaultValue});
    BehaviourContext ctx(gameObject());
    for (const auto& s : controller->states) {
        bindings_.emplace_back(s.clip, gameObject());
        auto& list = behaviours_.emplace_back();
        for (const auto& entry : s.behaviours) {
            auto b = AnimatorBehaviourRegistry::make(entry.type);
            // A type the registry can't make is left out, but its state still has a list, so the
            // state indices stay aligned.
            if (!b) continue;
            if (entry.fields) {
                FieldReader f(entry.fields->root(), ctx);
                b->fields(f);
                // Bad fields are only logged; the behaviour is still added.
                for (auto& e : f.errors()) Log::line("animator: " + entry.type + ": field \"" + e.field + "\": " + e.message);
            }
            list.push_back(std::move(b));
        }
    }
    reset();
}

void Animator::reset() {
    if (!controller) return;
    for (size_t i = 0; i < params_.size(); ++i) params_[i].value = controller->parameters[i].defaultValue;
    // -1 means no state has begun: the next step starts the default one. Behaviours get no
    // OnStateExit here.
    state_ = -1;
    entered_ = false;
    previous_ = -1;
}

void Animator::OnEnable() {
    build();
    // The first enable skips the reset, so parameters set or a state chosen with Play before it
    // are kept.
    if (disabledOnce_ && !keepAnimatorStateOnDisable) reset();
}

void Animator::OnDisable() { disabledOnce_ = true; }

// ---- parameters ----------------------------------------------------------------------------

Animator::Param* Animator::param(const std::string& name, Type type) const {
    const_cast<Animator*>(this)->build();
    int i = controller ? controller->parameterIndex(name) : -1;
    bool fits = i >= 0 && (params_[size_t(i)].type == type ||
                           (type == Type::Bool && params_[size_t(i)].type == Type::Trigger));
    if (fits) return &params_[size_t(i)];
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::line("Animator: " + std::string(i < 0 ? "no parameter \"" : "parameter of another type \"") + name +
                  "\" on \"" + gameObject().path() + "\"");
    }
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = param(name, Type::Bool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Values of every type share one float, so integers are exact only up to 2^24: 16777217 would
    // be stored as 16777216.
    if (Param* p = param(name, Type::Int)) p->value = float(value);
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = param(name, Type::Float)) p->value = value;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = param(name, Type::Trigger)) p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = param(name, Type::Trigger)) p->value = 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = param(name, Type::Bool);
    return p && p->value != 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = param(name, Type::Int);
    return p ? int(p->value) : 0;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = param(name, Type::Float);
    return p ? p->value : 0.0f;
}
// Goes to the controller directly, so asking about a missing name logs nothing.
bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->parameterIndex(name) >= 0;
}

// ---- states --------------------------------------------------------------------------------

float Animator::stateLength(int state) const {
    float len = bindings_[size_t(state)].length();
    return len > 0.0f ? len : 1.0f;  // a state without a clip counts one second a run
}

AnimatorStateInfo Animator::info(int state, float time) const {
    AnimatorStateInfo i;
    if (!controller || state < 0) return i;
    i.name = controller->states[size_t(state)].name;
    i.index = state;
    i.length = bindings_[size_t(state)].length();
    i.normalizedTime = time / stateLength(state);
    i.speed = controller->states[size_t(state)].speed;
    return i;
}

std::string Animator::currentStateName() const {
    const_cast<Animator*>(this)->build();
    if (!controller) return "";
    // Before the first step this already names the default state, though it has not been entered.
    return controller->states[size_t(state_ < 0 ? controller->defaultState : state_)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const_cast<Animator*>(this)->build();
    if (!controller) return {};
    return info(state_ < 0 ? controller->defaultState : state_, stateTime_);
}

// Leaves the current state at once and drops a running fade. The new state is entered by the next
// step, which doesn't advance its time, so play starts exactly at the given point: 0.5 of a 2
// second clip is 1 second in.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    build();
    int target = controller ? controller->stateIndex(stateName) : -1;
    if (target < 0) {
        Log::line("Animator: no state \"" + stateName + "\" on \"" + gameObject().path() + "\"");
        return;
    }
    // A state chosen by an earlier Play but not yet entered gets no exit call, so exits stay
    // paired with entries.
    if (state_ >= 0 && entered_)
        eachBehaviour(state_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateExit(*this, i, 0); });
    state_ = target;
    stateTime_ = normalizedTime * stateLength(target);
    entered_ = false;
    previous_ = -1;
}

template <class F>
void Animator::eachBehaviour(int state, F&& call) {
    // Taken once before the loop, so the behaviours of a state are all given the same time.
    AnimatorStateInfo i = info(state, stateTime_);
    // Index loop: a behaviour may change parameters, never the list.
    auto& list = behaviours_[size_t(state)];
    for (size_t k = 0; k < list.size(); ++k) call(*list[k], i);
}

// The conditions must all be met, and with none only the exit time decides. Exit time is in runs
// of the state: 0.75 of a 2 second state is reached at 1.5 seconds. The time is not wrapped, so
// once reached it stays reached, also while the clip loops.
bool Animator::holds(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = params_[size_t(c.parameter)].value;
        bool ok = false;
        switch (c.mode) {
        case Mode::If: ok = v != 0.0f; break;
        case Mode::IfNot: ok = v == 0.0f; break;
        case Mode::Greater: ok = v > c.threshold; break;
        case Mode::Less: ok = v < c.threshold; break;
        case Mode::Equals: ok = v == c.threshold; break;
        case Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return !t.hasExitTime || stateTime_ / stateLength(state_) >= t.exitTime - kTimeSlack;
}

// Any-state transitions come before the state's own, and within each list the first that holds
// wins, so the order in the controller is the priority. Without the self check, a condition that
// stays true would restart its own target on every step.
const AnimatorTransition* Animator::chooseTransition() const {
    for (const auto& t : controller->anyState)
        if ((t.to != state_ || t.canTransitionToSelf) && holds(t)) return &t;
    for (const auto& t : controller->states[size_t(state_)].transitions)
        if (holds(t)) return &t;
    return nullptr;
}

void Animator::enter() {
    // Set before the callbacks: if a behaviour calls Play from OnStateEnter, Play clears this
    // flag, and setting it afterwards would keep the new state from ever being entered.
    entered_ = true;
    eachBehaviour(state_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateEnter(*this, i, 0); });
}

void Animator::take(const AnimatorTransition& t) {
    // Only the triggers this transition tests are used up; others stay set. This comes before the
    // callbacks, so a trigger set in OnStateExit or OnStateEnter survives for a later step.
    for (const auto& c : t.conditions)
        if (params_[size_t(c.parameter)].type == Type::Trigger) params_[size_t(c.parameter)].value = 0.0f;
    // Called while state_ and stateTime_ still describe the state being left.
    eachBehaviour(state_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateExit(*this, i, 0); });
    // Without a duration there is no previous state, which also keeps applyPose from dividing by
    // zero. A transition taken during a fade replaces the older state, so at most two are blended.
    previous_ = t.duration > 0.0f ? state_ : -1;
    previousTime_ = stateTime_;
    fade_ = 0.0f;
    fadeLength_ = t.duration;
    state_ = t.to;
    stateTime_ = 0.0f;
    enter();
}

void Animator::step(float dt) {
    build();
    if (!controller) return;
    float advance = dt * speed;
    if (state_ < 0) {
        state_ = controller->defaultState;
        stateTime_ = 0.0f;
    }
    // A state just started or chosen with Play is entered without advancing, so its first pose is
    // shown at its starting time.
    if (!entered_) {
        enter();
    } else {
        stateTime_ += advance * controller->states[size_t(state_)].speed;
        if (previous_ >= 0) {
            previousTime_ += advance * controller->states[size_t(previous_)].speed;
            // The fade follows the animator's speed but not the states' speeds. The absolute value
            // lets it finish when playing backwards; at speed 0 it stands still.
            fade_ += std::fabs(advance);
            if (fade_ >= fadeLength_ - kTimeSlack) previous_ = -1;
        }
    }
    // A step that takes a transition sends exit and enter but no update, and the new state's
    // transitions are not looked at until the next step.
    if (const AnimatorTransition* t = chooseTransition())
        take(*t);
    else
        eachBehaviour(state_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateUpdate(*this, i, 0); });
    applyPose();
}

void Animator::applyPose() {
    auto wrapped = [&](int state, float time) {
        const ClipBinding& b = bindings_[size_t(state)];
        // Passing Default makes the clip's own wrap mode count. A state without a clip uses time
        // 0.
        return b.clip() ? b.clip()->wrapTime(time, WrapMode::Default) : 0.0f;
    };
    if (previous_ >= 0) {
        bindings_[size_t(previous_)].apply(wrapped(previous_, previousTime_));
        // The old state's pose is applied first and the new one after it, weighted by the fade's
        // progress: 0.1 of a 0.25 second fade gives 0.4. The order matters, since the weighted
        // pose goes over the full one.
        bindings_[size_t(state_)].apply(wrapped(state_, stateTime_), std::clamp(fade_ / fadeLength_, 0.0f, 1.0f));
    } else {
        bindings_[size_t(state_)].apply(wrapped(state_, stateTime_));
    }
}

// With UnscaledTime the machine keeps running while the game's time scale is 0; its own speed
// still applies.
void Animator::LateUpdate() {
    step(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}
