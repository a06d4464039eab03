// Reading and checking the steps of a script.
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>

#include "app/ScriptPlayer.h"
#include "platform/base/Clock.h"

using nlohmann::json;

namespace {
// Names match exactly, case included: "Space" is found, "space" is not, and a step naming a key
// outside this table is refused.
const std::map<std::string, Key> kKeys = {
    {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
    {"A", Key::A},   {"S", Key::S},       {"D", Key::D},       {"Space", Key::Space}, {"Escape", Key::Escape},
    {"Enter", Key::Enter}, {"R", Key::R}, {"P", Key::P}, {"F3", Key::F3}, {"F5", Key::F5}};

// One member of a step (or of its "pref" or "dump"), read into a typed value or refused with
// the field's name and what it should have been.
class Reader {
public:
    // The caller's string is held by reference and doubles as the failure state, so it must
    // outlive the reader and start empty; text left in it would make ok() false before anything
    // was read.
    Reader(std::string& error) : error_(error) {}

    // Keeps the first failure only, so a later complaint that follows from it cannot replace the
    // message. The result is false in either case, which lets a reading method end with `return
    // fail(...)`.
    bool fail(const std::string& field, const std::string& what) {
        if (error_.empty()) error_ = "field \"" + field + "\": " + what;
        return false;
    }
    bool ok() const { return error_.empty(); }

    bool text(const std::string& field, const json& j, std::string& out) {
        if (!j.is_string()) return fail(field, "expected a string");
        out = j.get<std::string>();
        return true;
    }
    bool flag(const std::string& field, const json& j, bool& out) {
        if (!j.is_boolean()) return fail(field, "expected true or false");
        out = j.get<bool>();
        return true;
    }
    // A number within [lo, hi]; JSON cannot hold NaN or infinity, but it can hold 1e300.
    bool number(const std::string& field, const json& j, double lo, double hi, double& out) {
        // The kind is tested before the conversion because get<double>() also accepts a boolean,
        // which would otherwise pass as 0 or 1.
        if (!j.is_number()) return fail(field, "expected a number");
        // Written before the range check, so a refused number still lands in `out`; callers use it
        // only when the result is true.
        out = j.get<double>();
        if (!(out >= lo && out <= hi)) return fail(field, "must be from " + show(lo) + " to " + show(hi));
        return true;
    }
    bool whole(const std::string& field, const json& j, double lo, double hi, int64_t& out) {
        double d = 0;
        if (!number(field, j, lo, hi, d)) return false;
        // The test is on the value, not the spelling: 3.0 passes as 3, while 3.5 is refused.
        if (d != std::floor(d)) return fail(field, "expected a whole number");
        // Integers read as themselves (a double would round 2^63 - 1 up past the range checked).
        out = j.is_number_integer() ? j.get<int64_t>() : static_cast<int64_t>(d);
        return true;
    }
    // Appends as it goes, so the items ahead of a bad one stay in `out` after a failure.
    bool strings(const std::string& field, const json& j, std::vector<std::string>& out) {
        if (!j.is_array()) return fail(field, "expected a list of strings");
        for (const json& item : j) {
            if (!item.is_string()) return fail(field, "expected a list of strings");
            out.push_back(item.get<std::string>());
        }
        return true;
    }

private:
    // Fifteen significant digits print the int limits in full, 2147483647 rather than 2.14748e+09,
    // and the longest double in this form still fits the buffer.
    static std::string show(double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", v);
        return buffer;
    }
    std::string& error_;
};

// Checks the shape first, then reads every member even after one has failed; the reader remembers
// the first failure and ok() reports it at the end.
bool readPref(Reader& r, const json& j, ScriptStep::Pref& pref) {
    if (!j.is_object()) return r.fail("pref", "expected {\"key\": name, and \"int\", \"float\" or \"string\"}");
    if (!j.contains("key")) return r.fail("pref", "needs a \"key\"");
    int values = 0;
    for (const auto& [name, value] : j.items()) {
        if (name == "key") {
            r.text("pref.key", value, pref.key);
        } else if (name == "int") {
            int64_t i = 0;
            // The range check makes the narrowing lossless: 2147483648 is refused instead of
            // wrapping. The type assigned here, int, float or string, is what tells the
            // preference's kind.
            if (r.whole("pref.int", value, INT_MIN, INT_MAX, i)) pref.value = static_cast<int>(i);
            ++values;
        } else if (name == "float") {
            double f = 0;
            // Converting a double beyond the range of float is undefined, hence the limits of
            // FLT_MAX before the cast.
            if (r.number("pref.float", value, -FLT_MAX, FLT_MAX, f)) pref.value = static_cast<float>(f);
            ++values;
        } else if (name == "string") {
            std::string s;
            if (r.text("pref.string", value, s)) pref.value = std::move(s);
            ++values;
        } else {
            r.fail("pref." + name, "unknown field");
        }
    }
    // Values are counted by presence, readable or not. {"key": "LS"} counts 0 and {"key": "LS",
    // "int": 1, "float": 2} counts 2, and both are refused; without this the later value would
    // silently win.
    if (values != 1) r.fail("pref", "give one of \"int\", \"float\", \"string\"");
    return r.ok();
}

// Every member is optional, so an empty object is accepted and leaves `dump` as it was handed in.
bool readDump(Reader& r, const json& j, ScriptStep::Dump& dump) {
    if (!j.is_object()) return r.fail("dump", "expected {\"active\", \"texts\", \"prefs\": lists}");
    for (const auto& [name, value] : j.items()) {
        if (name == "active") r.strings("dump.active", value, dump.active);
        else if (name == "texts") r.strings("dump.texts", value, dump.texts);
        else if (name == "prefs") r.strings("dump.prefs", value, dump.prefs);
        else if (name == "sounds") r.flag("dump.sounds", value, dump.sounds);
        else r.fail("dump." + name, "unknown field");
    }
    return r.ok();
}
bool readTouch(Reader& r, const json& j, ScriptStep::Touch& touch) {
    const char* shape = "expected {\"finger\": n, \"at\": [x, y], \"phase\": \"down\"|\"move\"|\"up\"}";
    // "at" and "phase" are required, but "finger" may be left out, and touch.finger then keeps the
    // value it came with.
    if (!j.is_object() || !j.contains("at") || !j.contains("phase")) return r.fail("touch", shape);
    for (const auto& [name, value] : j.items()) {
        if (name == "finger") {
            r.whole("touch.finger", value, 0, INT_MAX, touch.finger);
        } else if (name == "at") {
            // Both coordinates go through locals, so touch.at changes only when the pair is
            // complete; a good x with a bad y leaves it alone.
            double x = 0, y = 0;
            if (!value.is_array() || value.size() != 2) r.fail("touch.at", "expected [x, y]");
            else if (r.number("touch.at", value[0], -1e6, 1e6, x) && r.number("touch.at", value[1], -1e6, 1e6, y))
                touch.at = {float(x), float(y)};
        } else if (name == "phase") {
            std::string phase;
            if (!r.text("touch.phase", value, phase)) continue;
            if (phase == "down") touch.phase = ScriptStep::Touch::Phase::Down;
            else if (phase == "move") touch.phase = ScriptStep::Touch::Phase::Move;
            else if (phase == "up") touch.phase = ScriptStep::Touch::Phase::Up;
            else r.fail("touch.phase", "expected \"down\", \"move\" or \"up\"");
        } else {
            r.fail("touch." + name, "unknown field");
        }
    }
    return r.ok();
}

// {"house": "ready", "next": "skip"}: a network's readiness and how the next ad ends.
bool readAds(Reader& r, const json& j, AdSettings& ads) {
    if (!j.is_object()) return r.fail("ads", "expected an object such as {\"house\": \"ready\", \"next\": \"skip\"}");
    for (const auto& [name, value] : j.items()) {
        std::string word;
        // Any name is accepted at this point as long as its value is a string; whether the names
        // and words mean something is left to checkAdSettings, which sees the whole list at once.
        if (r.text("ads." + name, value, word)) ads.emplace_back(name, word);
    }
    // The settings are judged only when every member was read, since a list with gaps could draw a
    // misleading complaint.
    if (r.ok())
        if (std::string error = checkAdSettings(ads); !error.empty()) r.fail("ads", error);
    return r.ok();
}
}  // namespace

// Walks the members of one script object and fills the matching parts of a step. Actions are
// optionals or defaults, so a member that is absent leaves its part unset, and several actions may
// share one step. No moment is required either: without one, `when` keeps its default.
std::optional<ScriptStep> ScriptStep::parse(const json& j, std::string& error) {
    // Needed before the Reader is made, as it takes any text here for a failure; a caller may
    // therefore reuse one string for many steps.
    error.clear();
    if (!j.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    Reader r(error);
    ScriptStep step;
    int moments = 0;
    auto moment = [&](When when, const std::string& field, const json& value) {
        // Counts the moments across the whole loop, so the second one met is refused whatever its
        // value. For {"time": 1, "frame": 2} the complaint names "time", because "frame" is
        // visited first.
        if (++moments > 1) return r.fail(field, "give only one of \"frame\", \"time\", \"realtime\"");
        step.when = when;
        if (when == When::Frame) return r.whole(field, value, 0, double(kMaxFrame), step.frame);
        double seconds = 0;
        if (!r.number(field, value, 0, kMaxSeconds, seconds)) return false;
        // Both clocks share atUs; step.when tells which of the two it is measured against.
        step.atUs = secondsToUs(seconds);
        return true;
    };
    auto path = [&](const std::string& field, const json& value, std::optional<std::string>& out) {
        // Engages the optional first so that the text can be read straight into it.
        out.emplace();
        return r.text(field, value, *out);
    };
    // nlohmann::json keeps object members sorted by name, so they arrive alphabetically and not as
    // the script wrote them. Checks between two members must therefore ask `j`, not what has been
    // read so far.
    for (const auto& [name, value] : j.items()) {
        if (name == "frame") {
            moment(When::Frame, name, value);
        } else if (name == "time") {
            moment(When::Time, name, value);
        } else if (name == "realtime") {
            moment(When::Realtime, name, value);
        } else if (name == "click") {
            path(name, value, step.click);
        } else if (name == "press") {
            path(name, value, step.press);
        } else if (name == "release") {
            path(name, value, step.release);
        } else if (name == "key") {
            std::string key;
            if (!r.text(name, value, key)) continue;
            auto known = kKeys.find(key);
            if (known == kKeys.end()) r.fail(name, "unknown key \"" + key + "\"");
            else step.key = known->second;
        } else if (name == "down") {
            r.flag(name, value, step.down);
            // "down" sorts ahead of "key", so step.key is still empty here and the object itself
            // has to be asked. The reverse is allowed: a "key" alone keeps the default of
            // step.down.
            if (!j.contains("key")) r.fail(name, "goes with a \"key\"");
        } else if (name == "slide") {
            path(name, value, step.slide);
            // "slide" and "value" each demand the other, so neither half of the pair can go
            // unnoticed.
            if (!j.contains("value")) r.fail(name, "needs a number \"value\"");
        } else if (name == "value") {
            double v = 0;
            if (r.number(name, value, -FLT_MAX, FLT_MAX, v)) step.value = float(v);
            if (!j.contains("slide")) r.fail(name, "goes with a \"slide\"");
        } else if (name == "touch") {
            readTouch(r, value, step.touch.emplace());
        } else if (name == "ads") {
            readAds(r, value, step.ads.emplace());
        } else if (name == "pref") {
            readPref(r, value, step.pref.emplace());
        } else if (name == "scene") {
            int64_t scene = 0;
            if (r.whole(name, value, 0, INT_MAX, scene)) step.scene = static_cast<int>(scene);
        } else if (name == "timeScale") {
            double scale = 0;
            // Zero is within the range, so a script may stop scaled time altogether.
            if (r.number(name, value, 0, kMaxTimeScale, scale)) step.timeScale = static_cast<float>(scale);
        } else if (name == "dump") {
            readDump(r, value, step.dump.emplace());
        } else if (name == "quit") {
            r.flag(name, value, step.quit);
        } else {
            r.fail(name, "unknown field");
        }
        if (!r.ok()) return std::nullopt;
    }
    return step;
}
