#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/content/ContentLibrary.h"

using nlohmann::json;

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

bool parseParameter(const json& j, AnimatorParameter& p, std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") || !j["type"].is_string())
        return error = "expected {\"name\": ..., \"type\": \"Bool\"|\"Int\"|\"Float\"|\"Trigger\"}", false;
    p.name = j["name"].get<std::string>();
    std::string type = j["type"].get<std::string>();
    if (type == "Bool") p.type = Type::Bool;
    else if (type == "Int") p.type = Type::Int;
    else if (type == "Float") p.type = Type::Float;
    else if (type == "Trigger") p.type = Type::Trigger;
    else return error = "unknown parameter type \"" + type + "\"", false;
    if (j.contains("default")) {
        const json& d = j["default"];
        double v;
        if (d.is_boolean() && p.type == Type::Bool) p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (p.type != Type::Bool && p.type != Type::Trigger && fieldcheck::number(d, v, error)) p.defaultValue = float(v);
        else return error = "bad default for \"" + p.name + "\"", false;
        if (p.type == Type::Int && p.defaultValue != float(int(p.defaultValue)))
            return error = "\"" + p.name + "\" is an Int: its default must be whole", false;
    }
    return true;
}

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
    if (!end || *end != '\0' || !std::isfinite(out.threshold)) return error = "not a number: \"" + words[2] + "\"", false;
    return true;
}

bool parseTransition(const json& j, const AnimatorController& c, AnimatorTransition& t, std::string& error) {
    if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) return error = "a transition needs \"to\": a state name", false;
    t.to = c.stateIndex(j["to"].get<std::string>());
    if (t.to < 0) return error = "no state \"" + j["to"].get<std::string>() + "\"", false;
    for (auto& [key, value] : j.items()) {
        double d = 0;
        if (key == "to") continue;
        if (key == "when") {
            if (!value.is_array()) return error = "\"when\" must be a list of conditions", false;
            for (const json& w : value) {
                if (!w.is_string()) return error = "a condition must be a string", false;
                AnimatorCondition cond;
                if (!parseCondition(w.get<std::string>(), c, cond, error)) return false;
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
            if (!value.is_boolean()) return error = "\"canTransitionToSelf\" must be true or false", false;
            t.canTransitionToSelf = value.get<bool>();
        } else {
            return error = "unknown transition field \"" + key + "\"", false;
        }
    }
    if (t.conditions.empty() && !t.hasExitTime) return error = "a transition needs a condition or an exit time", false;
    return true;
}

bool parseBehaviour(const json& j, AnimatorBehaviourEntry& b, std::string& error) {
    if (j.is_string()) {
        b.type = j.get<std::string>();
    } else if (j.is_object() && j.contains("type") && j["type"].is_string()) {
        b.type = j["type"].get<std::string>();
        b.fields = j;
        b.fields.erase("type");
    } else {
        return error = "a behaviour is a type name or {\"type\": name, ...}", false;
    }
    if (!AnimatorBehaviourRegistry::has(b.type)) return error = "unknown state behaviour \"" + b.type + "\"", false;
    return true;
}

bool parseState(const json& j, FieldContext& ctx, AnimatorState& s, std::string& error) {
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "transitions") continue;
        if (key == "clip") {
            if (!FieldCodec<AnimationClipRef>::read(value, s.clip, ctx, error)) return error = "clip: " + error, false;
        } else if (key == "speed") {
            double d;
            if (!fieldcheck::number(value, d, error)) return error = "speed: " + error, false;
            s.speed = float(d);
        } else if (key == "behaviours") {
            if (!value.is_array()) return error = "\"behaviours\" must be a list", false;
            for (const json& b : value) {
                AnimatorBehaviourEntry entry;
                if (!parseBehaviour(b, entry, error)) return false;
                s.behaviours.push_back(std::move(entry));
            }
        } else {
            return error = "unknown state field \"" + key + "\"", false;
        }
    }
    return true;
}
}  // namespace

bool parseAnimatorController(const json& j, FieldContext& ctx, AnimatorController& c, std::string& error) {
    if (!j.is_object()) return error = "a controller must be a JSON object", false;
    for (auto& [key, value] : j.items())
        if (key != "parameters" && key != "states" && key != "anyState" && key != "default")
            return error = "unknown controller field \"" + key + "\"", false;
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) return error = "\"parameters\" must be a list", false;
        for (const json& p : j["parameters"]) {
            AnimatorParameter param;
            if (!parseParameter(p, param, error)) return error = "parameters: " + error, false;
            if (c.parameterIndex(param.name) >= 0) return error = "parameter \"" + param.name + "\" declared twice", false;
            c.parameters.push_back(param);
        }
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return error = "a controller needs a list of \"states\"", false;
    const json& states = j["states"];
    // Names first, so that transitions may lead to states further down.
    for (const json& s : states) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return error = "a state needs a \"name\"", false;
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (c.stateIndex(state.name) >= 0) return error = "state \"" + state.name + "\" declared twice", false;
        c.states.push_back(std::move(state));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& state = c.states[i];
        std::string where = "state \"" + state.name + "\": ";
        if (!parseState(states[i], ctx, state, error)) return error = where + error, false;
        if (states[i].contains("transitions")) {
            if (!states[i]["transitions"].is_array()) return error = where + "\"transitions\" must be a list", false;
            for (const json& t : states[i]["transitions"]) {
                AnimatorTransition tr;
                if (!parseTransition(t, c, tr, error)) return error = where + error, false;
                state.transitions.push_back(std::move(tr));
            }
        }
    }
    if (j.contains("anyState")) {
        if (!j["anyState"].is_array()) return error = "\"anyState\" must be a list", false;
        for (const json& t : j["anyState"]) {
            AnimatorTransition tr;
            if (!parseTransition(t, c, tr, error)) return error = "anyState: " + error, false;
            c.anyState.push_back(std::move(tr));
        }
    }
    if (j.contains("default")) {
        if (!j["default"].is_string() || (c.defaultState = c.stateIndex(j["default"].get<std::string>())) < 0)
            return error = "\"default\" must name a state", false;
    }
    return true;
}

bool FieldCodec<AnimatorControllerRef>::read(const json& j, AnimatorControllerRef& v, FieldContext& ctx,
                                             std::string& error) {
    if (j.is_null()) return v = nullptr, true;
    auto controller = std::make_shared<AnimatorController>();
    if (j.is_object()) {
        if (!parseAnimatorController(j, ctx, *controller, error)) return false;
    } else if (j.is_string()) {
        std::string path = "Animators/" + j.get<std::string>();
        const json* doc = ctx.library().exists(path) ? ctx.library().document(path) : nullptr;
        if (!doc) return error = "no controller \"" + path + "\"", false;
        if (!doc->contains("controller")) return error = "\"" + path + "\" has no \"controller\"", false;
        if (!parseAnimatorController((*doc)["controller"], ctx, *controller, error)) return error = path + ": " + error, false;
    } else {
        return error = "expected a controller (an object) or its resource path", false;
    }
    v = std::move(controller);
    return true;
}
