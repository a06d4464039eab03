/*
 * Reads content values into float lists, rotations and events. The rotation and event readers work
 * in locals and store into the field only once the whole value has passed, so a failure halfway
 * leaves it alone. An event is a list of bindings, each tying a method on one of an object's
 * components to a fixed argument; findMethod looks the method up, and the argument's kind must
 * then match.
 */
#include "platform/content/Fields.h"

#include "platform/content/Methods.h"
#include "platform/object/Transform.h"

namespace fieldcheck {
// Items checked before a failure are already in `out`, so callers pass scratch space rather than
// the field itself.
bool floats(const nlohmann::json& j, float* out, size_t n, std::string& error) {
    if (!j.is_array() || j.size() != n) return error = "expected a list of " + std::to_string(n) + " numbers", false;
    for (size_t i = 0; i < n; ++i) {
        double d;
        if (!number(j[i], d, error)) return false;
        // A finite double may still not fit a float: 1e39 is past the largest, about 3.4e38.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return error = "number out of range", false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace fieldcheck

bool FieldCodec<glm::quat>::read(const nlohmann::json& j, glm::quat& v, FieldContext&, std::string& error) {
    if (j.is_object() && j.contains("quat")) {
        float q[4];
        if (!fieldcheck::floats(j["quat"], q, 4, error)) return false;
        // Content lists x, y, z, w but this constructor takes w first: [0, 0, 0, 1] becomes
        // quat(1, 0, 0, 0), no rotation.
        glm::quat r(q[3], q[0], q[1], q[2]);
        if (glm::length(r) < 1e-6f) return error = "a rotation of zero length", false;
        v = glm::normalize(r);
        return true;
    }
    float e[3];
    if (!fieldcheck::floats(j, e, 3, error)) return false;
    v = eulerDegrees({e[0], e[1], e[2]});
    return true;
}

// Components are tried in order and the first that has the method wins; an empty `componentType`
// rules none out. `kind` is set only on success, so test the returned call before using it.
Methods::Call findMethod(Object& target, const std::string& name, const std::string& componentType,
                         EventArg::Kind& kind) {
    for (auto& c : target.components()) {
        if (!componentType.empty() && c->typeName() != componentType) continue;
        Methods m(name);
        m.bindTo(*c);
        c->methods(m);
        if (m.found()) {
            kind = m.argKind();
            return m.take();
        }
    }
    return {};
}

bool FieldCodec<Event>::read(const nlohmann::json& j, Event& v, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) return error = "expected a list of bindings", false;
    Event out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& b = j[i];
        std::string where = "binding " + std::to_string(i) + ": ";
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("call") ||
            !b["call"].is_string())
            return error = where + "expected {\"target\": path, \"call\": name}", false;
        Object* target = ctx.resolve(b["target"].get<std::string>());
        if (!target) return error = where + "no object at path \"" + b["target"].get<std::string>() + "\"", false;
        std::string type = b.contains("component") && b["component"].is_string() ? b["component"].get<std::string>() : "";
        EventArg::Kind kind;
        auto call = findMethod(*target, b["call"].get<std::string>(), type, kind);
        if (!call) return error = where + "no operation \"" + b["call"].get<std::string>() + "\" on \"" + target->path() + "\"", false;

        EventArg arg;
        if (b.contains("arg")) {
            const auto& a = b["arg"];
            if (a.is_number_integer() && !a.is_boolean()) {
                arg.kind = EventArg::Kind::Int;
                if (!FieldCodec<int>::read(a, arg.number, ctx, error)) return error = where + error, false;
            } else if (a.is_number() && !a.is_boolean()) {
                arg.kind = EventArg::Kind::Float;
                if (!FieldCodec<float>::read(a, arg.real, ctx, error)) return error = where + error, false;
            } else if (a.is_string()) {
                arg.kind = EventArg::Kind::String;
                arg.text = a.get<std::string>();
            } else if (a.is_object() && a.contains("object") && a["object"].is_string()) {
                arg.kind = EventArg::Kind::Object;
                arg.object = ctx.resolve(a["object"].get<std::string>());
                if (!arg.object) return error = where + "no object at path " + a["object"].dump(), false;
            } else {
                return error = where + "\"arg\" must be a number, a string or {\"object\": path}", false;
            }
        }
        // A whole number will do for a float parameter: "arg": 3 becomes 3.0f. Nothing converts
        // the other way, so 3.0 for an int method fails the check below.
        if (arg.kind == EventArg::Kind::Int && kind == EventArg::Kind::Float) {
            arg.kind = EventArg::Kind::Float;
            arg.real = static_cast<float>(arg.number);
        }
        // Without an "arg", the default kind of EventArg is what gets compared.
        if (arg.kind != kind) return error = where + "\"" + b["call"].get<std::string>() + "\" takes a different argument", false;
        // The listener holds copies of the call and argument, as both locals end with this pass of
        // the loop.
        out.AddListener([call, arg] { call(arg); });
    }
    v = std::move(out);
    return true;
}
