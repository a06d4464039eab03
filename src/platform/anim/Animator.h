#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/object/Component.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct FieldCodec<AnimatorUpdateMode> {
    static bool read(const ContentValue& j, AnimatorUpdateMode& v, FieldContext&, std::string& error);
};

// Runs a state machine (`controller`) whose states play clips on this object and its children.
// It steps after the frame's Update and timed sequences, before the game's LateUpdate; the
// default state is entered (its behaviours told) at the first step. Re-enabling the object starts
// it over from the default state with default parameters, unless keepAnimatorStateOnDisable.
class Animator : public Component {
public:
    AnimatorControllerRef controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // "Normal" (scaled time) or "UnscaledTime"
    bool keepAnimatorStateOnDisable = false;

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);  // stays set until a transition consumes it
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    std::string currentStateName() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    bool IsInTransition(int layerIndex = 0) const { return previous_ >= 0; }
    void Play(const std::string& stateName, float normalizedTime = 0.0f);  // entered at the next step

    template <class T>
    T* GetBehaviour() const;

    void fields(Fields& f) override;
    void methods(Methods& m) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void step(float dt);  // one animation step (LateUpdate calls it)

private:
    struct Param {
        AnimatorParameterType type;
        float value;
    };
    void build();
    void reset();
    Param* param(const std::string& name, AnimatorParameterType type) const;  // nullptr (logged once) when missing
    bool holds(const AnimatorTransition& t) const;
    const AnimatorTransition* chooseTransition() const;
    void take(const AnimatorTransition& t);
    void enter();
    AnimatorStateInfo info(int state, float time) const;
    float stateLength(int state) const;
    void applyPose();
    template <class F>
    void eachBehaviour(int state, F&& call);
    void setTriggerFromEvent(std::string name) { SetTrigger(name); }
    void setTrueFromEvent(std::string name) { SetBool(name, true); }
    void setFalseFromEvent(std::string name) { SetBool(name, false); }

    AnimatorControllerRef built_;  // the controller the runtime below was made for
    mutable std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    std::vector<ClipBinding> bindings_;                                          // per state
    int state_ = -1;
    float stateTime_ = 0.0f;  // seconds in the state, scaled by the speeds
    bool entered_ = false;    // the state's enter hooks have run
    int previous_ = -1;       // the state being faded out
    float previousTime_ = 0.0f;
    float fade_ = 0.0f, fadeLength_ = 0.0f;
    bool disabledOnce_ = false;
    mutable std::vector<std::string> warned_;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (auto& list : behaviours_)
        for (auto& b : list)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}
