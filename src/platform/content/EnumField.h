#pragma once
#include <string>
#include <utility>

#include "platform/content/Fields.h"

// Enums in content are written by name: "fogMode": "Exponential". An enum takes part by
// specialising EnumNames with the list of its names:
//
//     template <> struct EnumNames<FogMode> {
//         static constexpr std::pair<const char*, FogMode> names[] = {{"Linear", FogMode::Linear}, ...};
//     };
template <class E>
struct EnumNames;

template <class E>
    requires requires { EnumNames<E>::names; }
struct FieldCodec<E, void> {
    static bool read(const ContentValue& j, E& v, FieldContext&, std::string& error) {
        std::string known;
        for (const auto& [name, value] : EnumNames<E>::names) {
            if (j.isString() && j.asString() == name) return v = value, true;
            known += std::string(known.empty() ? "" : ", ") + "\"" + name + "\"";
        }
        error = "expected one of " + known + ", found " + j.dump();
        return false;
    }
};
