/*
 * Turns the JSON form of an animator's state machine into an AnimatorController, resolving the
 * state and parameter names used by transitions and conditions to indices. The codec at the end
 * takes an inline object or loads a document, then hands it to parseAnimatorController, which
 * works down through states, transitions and conditions. Parameters are read first, then state
 * names, then state bodies, because conditions look up parameters and transitions look up states.
 * A parser that fails returns false with a message in error, and several callers prefix it with
 * the place they were reading.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/content/ContentLibrary.h"


// Gives the first exact match, or -1. The parser relies on -1 both to report an unknown name and
// to tell that a new name is not a duplicate.
int AnimatorController::parameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

namespace {
using Type = AnimatorParameterType;
using Mode = AnimatorCondition::Mode;

bool parseParameter(const ContentValue& j, AnimatorParameter& p, std::string& error) {
    if (!j.isRecord() || !j.has("name") || !j["name"].isString() || !j.has("type") || !j["type"].isString())
        return error = "expected {\"name\": ..., \"type\": \"Bool\"|\"Int\"|\"Float\"|\"Trigger\"}", false;
    p.name = j["name"].asString();
    std::string type = j["type"].asString();
    if (type == "Bool") p.type = Type::Bool;
    else if (type == "Int") p.type = Type::Int;
    else if (type == "Float") p.type = Type::Float;
    else if (type == "Trigger") p.type = Type::Trigger;
    else return error = "unknown parameter type \"" + type + "\"", false;
    if (j.has("default")) {
        const ContentValue& d = j["default"];
        double v;
        // A Bool takes only true or false, Int and Float only a number, and a Trigger no default
        // at all: it matches neither branch and ends in the error.
        if (d.isBool() && p.type == Type::Bool) p.defaultValue = d.asBool() ? 1.0f : 0.0f;
        else if (p.type != Type::Bool && p.type != Type::Trigger && fieldcheck::number(d, v, error)) p.defaultValue = float(v);
        else return error = "bad default for \"" + p.name + "\"", false;
        // Values are kept as float, so wholeness is tested by a round trip through int: 3.0 comes
        // back as 3.0 and passes, 2.5 comes back as 2.0 and is refused.
        if (p.type == Type::Int && p.defaultValue != float(int(p.defaultValue)))
            return error = "\"" + p.name + "\" is an Int: its default must be whole", false;
    }
    return true;
}

// Splits on whitespace, so the word count picks the form: one word is a Bool or Trigger test,
// three are a comparison, and any other count, empty text included, is an error. "Speed > 0" gives
// three words, but "Speed>0" is one and is looked up as a parameter of that whole name.
bool parseCondition(const std::string& text, const AnimatorController& c, AnimatorCondition& out, std::string& error) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() == 1) {
        std::string name = words[0];
        out.mode = Mode::If;
        if (name.size() > 1 && name[0] == '!') {
            out.mode = Mode::IfNot;
            name = name.substr(1);
        }
        out.parameter = c.parameterIndex(name);
        if (out.parameter < 0) return error = "unknown parameter \"" + name + "\"", false;
        Type t = c.parameters[size_t(out.parameter)].type;
        if (t == Type::Int || t == Type::Float) return error = "\"" + name + "\" needs a comparison", false;
        if (t == Type::Trigger && out.mode == Mode::IfNot) return error = "a trigger cannot be tested for false", false;
        return true;
    }
    if (words.size() != 3) return error = "a condition is \"name\", \"!name\" or \"name op number\": \"" + text + "\"", false;
    out.parameter = c.parameterIndex(words[0]);
    if (out.parameter < 0) return error = "unknown parameter \"" + words[0] + "\"", false;
    Type t = c.parameters[size_t(out.parameter)].type;
    if (t != Type::Int && t != Type::Float) return error = "\"" + words[0] + "\" is not a number parameter", false;
    const std::string& op = words[1];
    if (op == "==") out.mode = Mode::Equals;
    else if (op == "!=") out.mode = Mode::NotEqual;
    else if (op == ">") out.mode = Mode::Greater;
    else if (op == "<") out.mode = Mode::Less;
    else return error = "unknown comparison \"" + op + "\"", false;
    char* end = nullptr;
    out.threshold = std::strtof(words[2].c_str(), &end);
    // The whole word must be consumed: "0.4x" stops at the x and fails. The finite check also
    // refuses "inf", "nan" and numbers too large for a float, which strtof does not reject by
    // itself.
    if (!end || *end != '\0' || !std::isfinite(out.threshold)) return error = "not a number: \"" + words[2] + "\"", false;
    return true;
}

// Needs the parameters and all state names already in c, since both are resolved to indices here.
// t is filled as keys are met, so after a failure it may be half written and the callers drop it.
bool parseTransition(const ContentValue& j, const AnimatorController& c, AnimatorTransition& t, std::string& error) {
    if (!j.isRecord() || !j.has("to") || !j["to"].isString()) return error = "a transition needs \"to\": a state name", false;
    t.to = c.stateIndex(j["to"].asString());
    if (t.to < 0) return error = "no state \"" + j["to"].asString() + "\"", false;
    for (auto& [key, value] : j.members()) {
        double d = 0;
        if (key == "to") continue;
        if (key == "when") {
            if (!value.isList()) return error = "\"when\" must be a list of conditions", false;
            for (const ContentValue& w : value.items()) {
                if (!w.isString()) return error = "a condition must be a string", false;
                AnimatorCondition cond;
                if (!parseCondition(w.asString(), c, cond, error)) return false;
                t.conditions.push_back(cond);
            }
        } else if (key == "exitTime") {
            if (!fieldcheck::number(value, d, error) || d < 0) return error = "\"exitTime\": " + error, false;
            t.hasExitTime = true;
            t.exitTime = float(d);
        } else if (key == "duration") {
            if (!fieldcheck::number(value, d, error) || d < 0) return error = "\"duration\" must be seconds", false;
            t.duration = float(d);
        } else if (key == "canTransitionToSelf") {
            if (!value.isBool()) return error = "\"canTransitionToSelf\" must be true or false", false;
            t.canTransitionToSelf = value.asBool();
        } else {
            return error = "unknown transition field \"" + std::string(key) + "\"", false;
        }
    }
    // Without either, the transition would have nothing to wait for. An empty "when" list counts
    // as no condition, while an exitTime of 0 is enough because hasExitTime records its presence.
    if (t.conditions.empty() && !t.hasExitTime) return error = "a transition needs a condition or an exit time", false;
    return true;
}

bool parseBehaviour(const ContentValue& j, AnimatorBehaviourEntry& b, std::string& error) {
    if (j.isString()) {
        b.type = j.asString();
    } else if (j.isRecord() && j.has("type") && j["type"].isString()) {
        b.type = j["type"].asString();
        // The copy takes the whole record, "type" included; with the plain name form, fields stays
        // null. The values inside are not checked here.
        b.fields = j.copy();
    } else {
        return error = "a behaviour is a type name or {\"type\": name, ...}", false;
    }
    // Behaviour types must be registered before a controller that uses them is parsed, or it is
    // refused.
    if (!AnimatorBehaviourRegistry::has(b.type)) return error = "unknown state behaviour \"" + b.type + "\"", false;
    return true;
}

// Fills in everything but the name and transitions, which parseAnimatorController reads itself;
// those two keys are skipped so that they are not refused as unknown.
bool parseState(const ContentValue& j, FieldContext& ctx, AnimatorState& s, std::string& error) {
    for (auto& [key, value] : j.members()) {
        if (key == "name" || key == "transitions") continue;
        if (key == "clip") {
            if (!FieldCodec<AnimationClipRef>::read(value, s.clip, ctx, error)) return error = "clip: " + error, false;
        } else if (key == "speed") {
            double d;
            if (!fieldcheck::number(value, d, error)) return error = "speed: " + error, false;
            s.speed = float(d);
        } else if (key == "behaviours") {
            if (!value.isList()) return error = "\"behaviours\" must be a list", false;
            for (const ContentValue& b : value.items()) {
                AnimatorBehaviourEntry entry;
                if (!parseBehaviour(b, entry, error)) return false;
                s.behaviours.push_back(std::move(entry));
            }
        } else {
            return error = "unknown state field \"" + std::string(key) + "\"", false;
        }
    }
    return true;
}
}  // namespace

// Appends to c as it goes, so c must start empty. After a failure it holds whatever was read up to
// then and must not be used.
bool parseAnimatorController(const ContentValue& j, FieldContext& ctx, AnimatorController& c, std::string& error) {
    if (!j.isRecord()) return error = "a controller must be a JSON object", false;
    for (auto& [key, value] : j.members())
        if (key != "parameters" && key != "states" && key != "anyState" && key != "default")
            return error = "unknown controller field \"" + std::string(key) + "\"", false;
    if (j.has("parameters")) {
        if (!j["parameters"].isList()) return error = "\"parameters\" must be a list", false;
        for (const ContentValue& p : j["parameters"].items()) {
            AnimatorParameter param;
            if (!parseParameter(p, param, error)) return error = "parameters: " + error, false;
            if (c.parameterIndex(param.name) >= 0) return error = "parameter \"" + param.name + "\" declared twice", false;
            c.parameters.push_back(param);
        }
    }
    // At least one state is required, which keeps the initial defaultState of 0 a valid index when
    // "default" is left out.
    if (!j.has("states") || !j["states"].isList() || j["states"].size() == 0)
        return error = "a controller needs a list of \"states\"", false;
    const ContentValue states = j["states"];
    // Names first, so that transitions may lead to states further down.
    for (const ContentValue& s : states.items()) {
        if (!s.isRecord() || !s.has("name") || !s["name"].isString()) return error = "a state needs a \"name\"", false;
        AnimatorState state;
        state.name = s["name"].asString();
        if (c.stateIndex(state.name) >= 0) return error = "state \"" + state.name + "\" declared twice", false;
        c.states.push_back(std::move(state));
    }
    // The first pass added one state per entry or failed, so c.states[i] belongs to states[i]. No
    // state is added in this loop, which keeps the reference to the current one valid while its
    // transitions look up others through c.
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& state = c.states[i];
        std::string where = "state \"" + state.name + "\": ";
        if (!parseState(states[i], ctx, state, error)) return error = where + error, false;
        if (states[i].has("transitions")) {
            if (!states[i]["transitions"].isList()) return error = where + "\"transitions\" must be a list", false;
            for (const ContentValue& t : states[i]["transitions"].items()) {
                AnimatorTransition tr;
                if (!parseTransition(t, c, tr, error)) return error = where + error, false;
                state.transitions.push_back(std::move(tr));
            }
        }
    }
    if (j.has("anyState")) {
        if (!j["anyState"].isList()) return error = "\"anyState\" must be a list", false;
        for (const ContentValue& t : j["anyState"].items()) {
            AnimatorTransition tr;
            if (!parseTransition(t, c, tr, error)) return error = "anyState: " + error, false;
            c.anyState.push_back(std::move(tr));
        }
    }
    if (j.has("default")) {
        // The index is stored and tested in one step: with states Idle and Run, "Run" stores 1,
        // while an unknown name stores -1 and fails the parse.
        if (!j["default"].isString() || (c.defaultState = c.stateIndex(j["default"].asString())) < 0)
            return error = "\"default\" must name a state", false;
    }
    return true;
}

// v is assigned only on success, so a failed read leaves the old controller in place. Each object
// or path read builds its own controller, even when two fields name the same path.
bool FieldCodec<AnimatorControllerRef>::read(const ContentValue& j, AnimatorControllerRef& v, FieldContext& ctx,
                                             std::string& error) {
    if (j.isNull()) return v = nullptr, true;
    auto controller = std::make_shared<AnimatorController>();
    if (j.isRecord()) {
        if (!parseAnimatorController(j, ctx, *controller, error)) return false;
    } else if (j.isString()) {
        std::string path = "Animators/" + j.asString();
        // A path the library does not have yields an empty value, which the next test reports as a
        // missing controller.
        ContentValue doc = ctx.library().exists(path) ? ctx.library().document(path) : ContentValue();
        if (!doc) return error = "no controller \"" + path + "\"", false;
        if (!doc.has("controller")) return error = "\"" + path + "\" has no \"controller\"", false;
        if (!parseAnimatorController(doc["controller"], ctx, *controller, error)) return error = path + ": " + error, false;
    } else {
        return error = "expected a controller (an object) or its resource path", false;
    }
    v = std::move(controller);
    return true;
}
