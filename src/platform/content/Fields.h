#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/ContentValue.h"
#include "platform/object/Object.h"

class ContentLibrary;

// Where a field is being read: the file, the object, and how paths in it resolve.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Object* resolve(const std::string& path) = 0;  // an object path inside the same file
    virtual ContentLibrary& library() = 0;
};

// Reads one content value into a field of type T. Returns false with a message on a bad value
// and leaves the field as it was. Other folders add their own resource types by specialising it.
template <class T, class Enable = void>
struct FieldCodec;

// One declared field, whatever its type: where it lives and how content is read into it.
class FieldSlot {
public:
    template <class T>
    static FieldSlot of(T& value) {
        return FieldSlot(&value, typeid(T), [](const ContentValue& v, void* field, FieldContext& ctx, std::string& error) {
            return FieldCodec<T>::read(v, *static_cast<T*>(field), ctx, error);
        });
    }
    bool read(const ContentValue& v, FieldContext& ctx, std::string& error) const { return read_(v, value_, ctx, error); }
    // The field itself when it is a T; nullptr otherwise.
    template <class T>
    T* as() const {
        return *type_ == typeid(T) ? static_cast<T*>(value_) : nullptr;
    }

private:
    using Read = bool (*)(const ContentValue&, void*, FieldContext&, std::string&);
    FieldSlot(void* value, const std::type_info& type, Read read) : value_(value), type_(&type), read_(read) {}
    void* value_;
    const std::type_info* type_;
    Read read_;
};

// A component's declared fields, visited in declaration order by whoever asks: the content
// loader reading them (FieldReader), a search for one field by name (findField).
//
//     void MissionController::fields(Fields& f) {
//         f("TimerText", TimerText)("countdownTime", countdownTime)("SpawnPoint", SpawnPoint);
//     }
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    Fields& operator()(const char* key, T& value) {
        visit(key, FieldSlot::of(value));
        return *this;
    }

    // Component-level checks after reading: a value that reads well but makes no sense for the
    // component (a negative mass, a box of no size) is reported like a badly typed one.
    virtual bool reading() const { return false; }
    virtual bool has(const char* key) const { return false; }
    virtual void fail(const char* key, std::string message) {}

protected:
    virtual void visit(const char* key, const FieldSlot& field) = 0;
};

// The field `key` of type T among those that `owner` (a component, a behaviour) declares.
template <class T, class Owner>
T* findField(Owner& owner, const char* key) {
    struct Finder : Fields {
        const char* wanted;
        T* found = nullptr;
        explicit Finder(const char* k) : wanted(k) {}
        void visit(const char* k, const FieldSlot& field) override {
            if (!found && std::string_view(k) == wanted) found = field.as<T>();
        }
    } finder(key);
    owner.fields(finder);
    return finder.found;
}

// ---- plain values ---------------------------------------------------------------------------

namespace fieldcheck {
inline bool number(const ContentValue& j, double& out, std::string& error) {
    if (!j.isNumber()) {
        error = "expected a number, found " + std::string(j.typeName());
        return false;
    }
    out = j.asNumber();
    if (!std::isfinite(out)) {
        error = "expected a finite number";
        return false;
    }
    return true;
}
bool floats(const ContentValue& j, float* out, size_t n, std::string& error);
bool colour(const ContentValue& j, glm::vec4& out, std::string& error);  // "#RRGGBB[AA]"
}  // namespace fieldcheck

template <>
struct FieldCodec<bool> {
    static bool read(const ContentValue& j, bool& v, FieldContext&, std::string& error) {
        if (!j.isBool()) return error = "expected true or false", false;
        v = j.asBool();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const ContentValue& j, T& v, FieldContext&, std::string& error) {
        double d;
        if (!fieldcheck::number(j, d, error)) return false;
        if (d != std::floor(d)) return error = "expected a whole number, found " + j.dump(), false;
        if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
            return error = "number out of range: " + j.dump(), false;
        v = static_cast<T>(d);
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const ContentValue& j, T& v, FieldContext&, std::string& error) {
        double d;
        if (!fieldcheck::number(j, d, error)) return false;
        if (std::is_same_v<T, float> && std::fabs(d) > std::numeric_limits<float>::max())
            return error = "number out of range: " + j.dump(), false;
        v = static_cast<T>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const ContentValue& j, std::string& v, FieldContext&, std::string& error) {
        if (!j.isString()) return error = "expected a string, found " + std::string(j.typeName()), false;
        v = j.asString();
        return true;
    }
};

// [x, y(, z(, w))]; a 4-vector may also be a colour "#RRGGBB" or "#RRGGBBAA".
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const ContentValue& j, V& v, FieldContext&, std::string& error) {
        if constexpr (N == 4)
            if (j.isString()) return fieldcheck::colour(j, v, error);
        float tmp[4];
        if (!fieldcheck::floats(j, tmp, N, error)) return false;
        for (int i = 0; i < N; ++i) v[i] = tmp[i];
        return true;
    }
};

template <>
struct FieldCodec<glm::quat> {
    // [x, y, z] Euler degrees, or {"quat": [x, y, z, w]}.
    static bool read(const ContentValue& j, glm::quat& v, FieldContext&, std::string& error);
};

// ---- references -----------------------------------------------------------------------------

template <>
struct FieldCodec<Ref<Object>> {
    static bool read(const ContentValue& j, Ref<Object>& v, FieldContext& ctx, std::string& error) {
        if (j.isNull()) return v = nullptr, true;
        if (!j.isString()) return error = "expected an object path", false;
        Object* o = ctx.resolve(j.asString());
        if (!o) return error = "no object at path \"" + j.asString() + "\"", false;
        v = o;
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(const ContentValue& j, Ref<T>& v, FieldContext& ctx, std::string& error) {
        if (j.isNull()) return v = nullptr, true;
        if (!j.isString()) return error = "expected an object path", false;
        Object* o = ctx.resolve(j.asString());
        if (!o) return error = "no object at path \"" + j.asString() + "\"", false;
        T* c = o->GetComponent<T>();
        if (!c) return error = "object \"" + j.asString() + "\" has no component of the field's type", false;
        v = c;
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const ContentValue& j, std::vector<T>& v, FieldContext& ctx, std::string& error) {
        if (!j.isList()) return error = "expected a list", false;
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        v = std::move(out);
        return true;
    }
};
