/*
 * Turns what the preference store holds into values the settings can use. A read first asks
 * whether the key exists, then whether its value has the expected type, then whether the value is
 * acceptable. A missing key is normal and is not logged; a replaced value is logged once. Floats
 * out of range are clamped, while ints that fail their check give way to the key's absent value.
 */
#include "settings/StoredSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace StoredSettings {
namespace {
PrefStore& store() { return Engine::current().prefs(); }

// The store answers a key of another type with the caller's default, whichever it is; a value
// of the asked type cannot be both 0 and 1 at once.
bool holdsFloat(const char* key) { return !(store().GetFloat(key, 0.0f) == 0.0f && store().GetFloat(key, 1.0f) == 1.0f); }
bool holdsInt(const char* key) { return !(store().GetInt(key, 0) == 0 && store().GetInt(key, 1) == 1); }

void report(const char* key, const std::string& what, const std::string& using_) {
    Log::line(fmt::format("Settings: \"{}\" {}; using {}", key, what, using_));
}
}  // namespace

float clampUnit(float value, float fallback) {
    // std::clamp returns a NaN unchanged, so a fallback that is not finite becomes 0 before it can
    // be used.
    if (!std::isfinite(fallback)) fallback = 0.0f;
    return std::isnan(value) ? std::clamp(fallback, 0.0f, 1.0f) : std::clamp(value, 0.0f, 1.0f);
}

float unit(const PrefKeys::FloatKey& key, float absent, float top) {
    // The limit applies to the absent value too: absent 0.9 with top 0.8 gives 0.8 even when
    // nothing is stored.
    top = std::isfinite(top) ? std::clamp(top, 0.0f, 1.0f) : 1.0f;
    absent = std::min(clampUnit(absent, 0.0f), top);
    if (!store().HasKey(key.name)) return absent;
    if (!holdsFloat(key.name)) {
        report(key.name, "holds a value of another type", fmt::format("{}", absent));
        return absent;
    }
    float v = store().GetFloat(key.name, absent);
    // A stored NaN equals neither 0 nor 1, so it passes holdsFloat, and clamping would not change
    // it. Infinities need no such check, as they clamp to 0 or top.
    if (std::isnan(v)) {
        report(key.name, "is not a number", fmt::format("{}", absent));
        return absent;
    }
    float sane = std::clamp(v, 0.0f, top);
    if (sane != v) report(key.name, fmt::format("holds {}, outside 0 to {}", v, top), fmt::format("{}", sane));
    return sane;
}

namespace {
// The key's int, checked by `ok` (which says what is wrong, or nothing); the absent value otherwise.
template <class Check>
int checkedInt(const PrefKeys::IntKey& key, Check ok) {
    if (!store().HasKey(key.name)) return key.absent;
    if (!holdsInt(key.name)) {
        report(key.name, "holds a value of another type", std::to_string(key.absent));
        return key.absent;
    }
    int v = store().GetInt(key.name, key.absent);
    std::string wrong = ok(v);
    if (wrong.empty()) return v;
    report(key.name, fmt::format("holds {}, {}", v, wrong), std::to_string(key.absent));
    return key.absent;
}
}  // namespace

int choice(const PrefKeys::IntKey& key, std::initializer_list<int> allowed) {
    return checkedInt(key, [&](int v) {
        return std::find(allowed.begin(), allowed.end(), v) != allowed.end()
                   ? std::string()
                   : fmt::format("not one of {}", fmt::join(allowed, ", "));
    });
}

int whole(const PrefKeys::IntKey& key, int lo, int hi) {
    return checkedInt(key, [&](int v) { return v >= lo && v <= hi ? std::string() : fmt::format("outside {} to {}", lo, hi); });
}

}  // namespace StoredSettings
