#include "platform/content/Fields.h"

#include "platform/base/HtmlColor.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Methods.h"
#include "platform/object/Transform.h"

void FieldReader::visit(const char* key, const FieldSlot& field) {
    declared_.push_back(key);
    ContentValue value = record_[key];
    if (!value) return;
    std::string error;
    if (!field.read(value, context_, error)) errors_.push_back({key, error});
}

namespace fieldcheck {
bool floats(const ContentValue& j, float* out, size_t n, std::string& error) {
    if (!j.isList() || j.size() != n) return error = "expected a list of " + std::to_string(n) + " numbers", false;
    for (size_t i = 0; i < n; ++i) {
        double d;
        if (!number(j[i], d, error)) return false;
        if (std::fabs(d) > std::numeric_limits<float>::max()) return error = "number out of range", false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool colour(const ContentValue& j, glm::vec4& out, std::string& error) {
    if (j.isString() && ParseHtmlColor(j.asString(), out)) return true;
    return error = "expected a colour \"#RRGGBB[AA]\"", false;
}
}  // namespace fieldcheck

bool FieldCodec<glm::quat>::read(const ContentValue& j, glm::quat& v, FieldContext&, std::string& error) {
    if (ContentValue q = j["quat"]) {
        float f[4];
        if (!fieldcheck::floats(q, f, 4, error)) return false;
        glm::quat r(f[3], f[0], f[1], f[2]);
        if (glm::length(r) < 1e-6f) return error = "a rotation of zero length", false;
        v = glm::normalize(r);
        return true;
    }
    float e[3];
    if (!fieldcheck::floats(j, e, 3, error)) return false;
    v = eulerDegrees({e[0], e[1], e[2]});
    return true;
}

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

bool FieldCodec<Event>::read(const ContentValue& j, Event& v, FieldContext& ctx, std::string& error) {
    if (!j.isList()) return error = "expected a list of bindings", false;
    Event out;
    for (size_t i = 0; i < j.size(); ++i) {
        const ContentValue b = j[i];
        std::string where = "binding " + std::to_string(i) + ": ";
        std::string path, call, type;
        if (!b.isRecord() || !FieldCodec<std::string>::read(b["target"], path, ctx, error) ||
            !FieldCodec<std::string>::read(b["call"], call, ctx, error))
            return error = where + "expected {\"target\": path, \"call\": name}", false;
        if (b.has("component") && !FieldCodec<std::string>::read(b["component"], type, ctx, error))
            return error = where + "\"component\": " + error, false;
        Object* target = ctx.resolve(path);
        if (!target) return error = where + "no object at path \"" + path + "\"", false;
        EventArg::Kind kind;
        auto bound = findMethod(*target, call, type, kind);
        if (!bound) return error = where + "no operation \"" + call + "\" on \"" + target->path() + "\"", false;

        EventArg arg;
        if (ContentValue a = b["arg"]) {
            if (a.isInteger()) {
                arg.kind = EventArg::Kind::Int;
                if (!FieldCodec<int>::read(a, arg.number, ctx, error)) return error = where + error, false;
            } else if (a.isNumber()) {
                arg.kind = EventArg::Kind::Float;
                if (!FieldCodec<float>::read(a, arg.real, ctx, error)) return error = where + error, false;
            } else if (a.isString()) {
                arg.kind = EventArg::Kind::String;
                arg.text = a.asString();
            } else if (a["object"].isString()) {
                arg.kind = EventArg::Kind::Object;
                arg.object = ctx.resolve(a["object"].asString());
                if (!arg.object) return error = where + "no object at path " + a["object"].dump(), false;
            } else {
                return error = where + "\"arg\" must be a number, a string or {\"object\": path}", false;
            }
        }
        if (arg.kind == EventArg::Kind::Int && kind == EventArg::Kind::Float) {
            arg.kind = EventArg::Kind::Float;
            arg.real = static_cast<float>(arg.number);
        }
        if (arg.kind != kind) return error = where + "\"" + call + "\" takes a different argument", false;
        out.AddListener([bound, arg] { bound(arg); });
    }
    v = std::move(out);
    return true;
}
