#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

// An animator's state machine as authored in content:
//
//   {"parameters": [{"name": "run", "type": "Bool"}, {"name": "Speed", "type": "Int", "default": 0},
//                   {"name": "Pressed", "type": "Trigger"}],
//    "states": [{"name": "Idle", "clip": "Santa/idle", "speed": 1, "behaviours": ["RandomIdle"],
//                "transitions": [{"to": "Run", "when": ["run", "Speed > 0"], "duration": 0.1}]},
//               {"name": "Run", "clip": {...}, "transitions": [{"to": "Idle", "when": ["!run"]}]}],
//    "anyState": [{"to": "Pressed", "when": ["Pressed"]}],
//    "default": "Idle"}
//
// Conditions: "p" (bool true or trigger set), "!p" (bool false), "p == 2", "p != 2", "p > 0.4",
// "p < 1" (int and float). A transition may also wait for "exitTime" (normalised state time) and
// cross-fades over "duration" seconds. Any-state transitions are tried first, then the current
// state's, in order; the first that holds is taken and the triggers it tested are consumed.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorBehaviourEntry {
    std::string type;
    std::shared_ptr<const ContentDocument> fields;  // the values set next to "type", if any
};

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorBehaviourEntry> behaviours;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int parameterIndex(const std::string& name) const;
    int stateIndex(const std::string& name) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

bool parseAnimatorController(const ContentValue& j, FieldContext& ctx, AnimatorController& out,
                             std::string& error);

// Inline as an object, or by resource path under content/Animators/ ("Santa" is
// content/Animators/Santa.json holding {"controller": {...}}).
template <>
struct FieldCodec<AnimatorControllerRef> {
    static bool read(const ContentValue& j, AnimatorControllerRef& v, FieldContext& ctx, std::string& error);
};
