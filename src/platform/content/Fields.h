#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Object.h"

class ContentLibrary;

// Where a field is being read: the file, the object, and how paths in it resolve.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Object* resolve(const std::string& path) = 0;  // an object path inside the same file
    virtual ContentLibrary& library() = 0;
};

// Reads one JSON value into a field of type T. Returns false with a message on a bad value.
// Other folders add their own resource types by specialising it.
template <class T, class Enable = void>
struct FieldCodec;

// A component's declared fields, visited in declaration order, for loading and for dumps.
class Fields {
public:
    enum class Mode { Read, Write };
    Fields(const nlohmann::json& source, FieldContext& context)
        : mode_(Mode::Read), source_(&source), context_(&context) {}
    explicit Fields(nlohmann::json& out) : mode_(Mode::Write), out_(&out) {}

    template <class T>
    Fields& operator()(const char* key, T& value) {
        declared_.push_back(key);
        if (mode_ == Mode::Write) {
            if constexpr (requires(const T& v, nlohmann::json& j) { FieldCodec<T>::write(v, j); })
                FieldCodec<T>::write(value, (*out_)[key]);
            return *this;
        }
        auto it = source_->find(key);
        if (it == source_->end()) return *this;
        std::string error;
        if (!FieldCodec<T>::read(*it, value, *context_, error)) errors_.push_back({key, error});
        return *this;
    }

    // Component-level checks after reading: a value that reads well but makes no sense for the
    // component (a negative mass, a box of no size) is reported like a badly typed one.
    bool reading() const { return mode_ == Mode::Read; }
    bool has(const char* key) const { return mode_ == Mode::Read && source_->contains(key); }
    void fail(const char* key, std::string message) {
        if (mode_ == Mode::Read) errors_.push_back({key, std::move(message)});
    }

    struct Error {
        std::string field;
        std::string message;
    };
    const std::vector<Error>& errors() const { return errors_; }
    const std::vector<std::string>& declared() const { return declared_; }

private:
    Mode mode_;
    const nlohmann::json* source_ = nullptr;
    nlohmann::json* out_ = nullptr;
    FieldContext* context_ = nullptr;
    std::vector<Error> errors_;
    std::vector<std::string> declared_;
};

// ---- plain values ---------------------------------------------------------------------------

namespace fieldcheck {
inline bool number(const nlohmann::json& j, double& out, std::string& error) {
    if (!j.is_number() || j.is_boolean()) {
        error = "expected a number, found " + std::string(j.type_name());
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        error = "expected a finite number";
        return false;
    }
    return true;
}
bool floats(const nlohmann::json& j, float* out, size_t n, std::string& error);
}  // namespace fieldcheck

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& v, FieldContext&, std::string& error) {
        if (!j.is_boolean()) return error = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
    static void write(const bool& v, nlohmann::json& j) { j = v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const nlohmann::json& j, T& v, FieldContext&, std::string& error) {
        double d;
        if (!fieldcheck::number(j, d, error)) return false;
        if (d != std::floor(d)) return error = "expected a whole number, found " + j.dump(), false;
        if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
            return error = "number out of range: " + j.dump(), false;
        v = static_cast<T>(d);
        return true;
    }
    static void write(const T& v, nlohmann::json& j) { j = v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const nlohmann::json& j, T& v, FieldContext&, std::string& error) {
        double d;
        if (!fieldcheck::number(j, d, error)) return false;
        if (std::is_same_v<T, float> && std::fabs(d) > std::numeric_limits<float>::max())
            return error = "number out of range: " + j.dump(), false;
        v = static_cast<T>(d);
        return true;
    }
    static void write(const T& v, nlohmann::json& j) { j = v; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& v, FieldContext&, std::string& error) {
        if (!j.is_string()) return error = "expected a string, found " + std::string(j.type_name()), false;
        v = j.get<std::string>();
        return true;
    }
    static void write(const std::string& v, nlohmann::json& j) { j = v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const nlohmann::json& j, V& v, FieldContext&, std::string& error);
    static void write(const V& v, nlohmann::json& j) {
        j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
    }
};

template <>
struct FieldCodec<glm::quat> {
    // [x, y, z] Euler degrees, or {"quat": [x, y, z, w]}.
    static bool read(const nlohmann::json& j, glm::quat& v, FieldContext&, std::string& error);
    static void write(const glm::quat& v, nlohmann::json& j) { j = {{"quat", {v.x, v.y, v.z, v.w}}}; }
};

// ---- references -----------------------------------------------------------------------------

template <>
struct FieldCodec<Ref<Object>> {
    static bool read(const nlohmann::json& j, Ref<Object>& v, FieldContext& ctx, std::string& error) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an object path", false;
        Object* o = ctx.resolve(j.get<std::string>());
        if (!o) return error = "no object at path \"" + j.get<std::string>() + "\"", false;
        v = o;
        return true;
    }
    static void write(const Ref<Object>& v, nlohmann::json& j) { j = v ? nlohmann::json(v->path()) : nullptr; }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(const nlohmann::json& j, Ref<T>& v, FieldContext& ctx, std::string& error) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an object path", false;
        Object* o = ctx.resolve(j.get<std::string>());
        if (!o) return error = "no object at path \"" + j.get<std::string>() + "\"", false;
        T* c = o->GetComponent<T>();
        if (!c) return error = "object \"" + j.get<std::string>() + "\" has no component of the field's type", false;
        v = c;
        return true;
    }
    static void write(const Ref<T>& v, nlohmann::json& j) {
        j = v ? nlohmann::json(v->gameObject().path()) : nullptr;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& j, std::vector<T>& v, FieldContext& ctx, std::string& error) {
        if (!j.is_array()) return error = "expected a list", false;
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        v = std::move(out);
        return true;
    }
    static void write(const std::vector<T>& v, nlohmann::json& j) {
        j = nlohmann::json::array();
        if constexpr (requires(const T& x, nlohmann::json& o) { FieldCodec<T>::write(x, o); })
            for (auto& x : v) {
                nlohmann::json item;
                FieldCodec<T>::write(x, item);
                j.push_back(item);
            }
    }
};

template <int N>
bool FieldCodec<glm::vec<N, float, glm::defaultp>>::read(const nlohmann::json& j, V& v, FieldContext&,
                                                          std::string& error) {
    float tmp[4] = {0, 0, 0, 1};
    if (N == 4 && j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return error = "expected a colour \"#RRGGBB[AA]\"", false;
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned value = 0;
            for (char ch : s.substr(1 + i * 2, 2)) {
                int d = std::isdigit(ch) ? ch - '0' : (std::tolower(ch) >= 'a' && std::tolower(ch) <= 'f') ? std::tolower(ch) - 'a' + 10 : -1;
                if (d < 0) return error = "expected a colour \"#RRGGBB[AA]\"", false;
                value = value * 16 + unsigned(d);
            }
            tmp[i] = float(value) / 255.0f;
        }
        for (int i = 0; i < N; ++i) v[i] = tmp[i];
        return s[0] == '#' ? true : (error = "expected a colour \"#RRGGBB[AA]\"", false);
    }
    if (!fieldcheck::floats(j, tmp, N, error)) return false;
    for (int i = 0; i < N; ++i) v[i] = tmp[i];
    return true;
}
