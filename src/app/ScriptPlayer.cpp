#include "app/ScriptPlayer.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "app/AdSettings.h"
#include "platform/ads/AdService.h"
#include "platform/base/Log.h"
#include "platform/content/Methods.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

using nlohmann::json;

namespace {
const std::map<std::string, Key> kKeys = {
    {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
    {"A", Key::A},   {"S", Key::S},       {"D", Key::D},       {"Space", Key::Space}, {"Escape", Key::Escape},
    {"Enter", Key::Enter}, {"R", Key::R}, {"P", Key::P}};

// Any object by path, active or not, so that dumps can report hidden dialogs too.
Object* findAny(Engine& engine, const std::string& path) {
    std::string first = path.substr(0, path.find('/'));
    for (auto& root : engine.roots())
        if (root->alive() && root->name == first)
            return first.size() == path.size() ? root.get() : root->Find(path.substr(first.size() + 1));
    return nullptr;
}

void collectActive(const Object& o, const std::string& path, json& out) {
    out[path] = o.activeInHierarchy();
    for (auto& child : o.children())
        if (child->alive()) collectActive(*child, path + "/" + child->name, out);
}

// The "text" field of whatever label component the object carries.
json textOf(const Object& o) {
    for (auto& c : o.components()) {
        json fields;
        Fields f(fields);
        c->fields(f);
        if (fields.contains("text") && fields["text"].is_string()) return fields["text"];
    }
    return nullptr;
}

bool callOn(Object& o, const std::string& method) {
    EventArg::Kind kind;
    auto call = findMethod(o, method, "", kind);
    if (!call || kind != EventArg::Kind::None) return false;
    call(EventArg{});
    return true;
}

// {"house": "ready", "next": "skip"}: the ad settings of a step, or what is wrong with them.
std::string adSettingsOf(const json& j, AdSettings& out) {
    if (!j.is_object()) return "\"ads\" takes an object such as {\"house\": \"ready\", \"next\": \"skip\"}";
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) return "\"ads\": \"" + key + "\" takes a word";
        out.emplace_back(key, value.get<std::string>());
    }
    return checkAdSettings(out);
}
}  // namespace

std::string ScriptPlayer::load(const std::string& file) {
    std::ifstream in(file);
    if (!in) return "cannot read script " + file;
    json script = json::parse(in, nullptr, false);
    if (script.is_discarded()) return "script " + file + " is not valid JSON";
    return parse(script);
}

std::string ScriptPlayer::parse(const json& script) {
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array())
        return "a script is {\"steps\": [...]}";
    for (size_t i = 0; i < script["steps"].size(); ++i) {
        const json& s = script["steps"][i];
        std::string where = "step " + std::to_string(i) + ": ";
        if (!s.is_object()) return where + "expected an object";
        int moments = s.contains("frame") + s.contains("time") + s.contains("realtime");
        if (moments > 1) return where + "give one of \"frame\", \"time\", \"realtime\"";
        for (const char* k : {"frame", "time", "realtime"})
            if (s.contains(k) && (!s[k].is_number() || s[k].is_boolean())) return where + "\"" + k + "\" must be a number";
        if (s.contains("key") && (!s["key"].is_string() || !kKeys.count(s["key"].get<std::string>())))
            return where + "unknown key " + s["key"].dump();
        AdSettings ads;
        if (s.contains("ads"))
            if (std::string error = adSettingsOf(s["ads"], ads); !error.empty()) return where + error;
        steps_.push_back(s);
    }
    return {};
}

bool ScriptPlayer::due(const json& step, Engine& engine) const {
    const Clock& c = engine.clock();
    if (step.contains("frame")) return c.frame >= step["frame"].get<double>();
    if (step.contains("time")) return c.scaledUs >= secondsToUs(step["time"].get<double>());
    if (step.contains("realtime")) return c.realUs >= secondsToUs(step["realtime"].get<double>());
    return true;
}

void ScriptPlayer::runDue(Engine& engine) {
    while (next_ < steps_.size() && due(steps_[next_], engine)) run(steps_[next_++], engine);
}

void ScriptPlayer::run(const json& step, Engine& engine) {
    auto target = [&](const char* verb) -> Object* {
        std::string path = step[verb].is_string() ? step[verb].get<std::string>() : "";
        Object* o = findAny(engine, path);
        if (!o) Log::line("script: no object \"" + path + "\" to " + verb);
        return o;
    };
    if (step.contains("click"))
        if (Object* o = target("click"); o && !callOn(*o, "Click"))
            Log::line("script: \"" + o->path() + "\" cannot be clicked");
    if (step.contains("press"))
        if (Object* o = target("press"); o && !callOn(*o, "Press"))
            Log::line("script: \"" + o->path() + "\" cannot be pressed");
    if (step.contains("release"))
        if (Object* o = target("release"); o && !callOn(*o, "Release"))
            Log::line("script: \"" + o->path() + "\" cannot be released");
    if (step.contains("key")) Input::setKey(kKeys.at(step["key"].get<std::string>()), step.value("down", true));
    if (step.contains("pref") && step["pref"].is_object()) {
        const json& p = step["pref"];
        std::string key = p.value("key", "");
        if (p.contains("int") && p["int"].is_number_integer()) engine.prefs().SetInt(key, p["int"].get<int>());
        if (p.contains("float") && p["float"].is_number()) engine.prefs().SetFloat(key, p["float"].get<float>());
        if (p.contains("string") && p["string"].is_string()) engine.prefs().SetString(key, p["string"].get<std::string>());
    }
    if (step.contains("scene") && step["scene"].is_number_integer()) engine.LoadScene(step["scene"].get<int>());
    if (step.contains("timeScale") && step["timeScale"].is_number()) engine.clock().scale = step["timeScale"].get<float>();
    if (AdSettings ads; step.contains("ads") && adSettingsOf(step["ads"], ads).empty())
        if (std::string error = applyAdSettings(ads, AdService::get()); !error.empty()) Log::line("script: " + error);
    if (step.contains("dump")) {
        std::string line = dump(step["dump"], engine).dump();
        output_.push_back(line);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (step.value("quit", false)) engine.requestQuit();
}

json ScriptPlayer::dump(const json& what, Engine& engine) {
    const Clock& c = engine.clock();
    json out = {{"dump", dumps_++},
                {"frame", c.frame},
                {"time", usToSeconds(c.scaledUs)},
                {"realtime", usToSeconds(c.realUs)},
                {"scene", engine.activeScene()},
                {"timeScale", c.scale}};
    auto list = [&](const char* k) { return what.contains(k) && what[k].is_array() ? what[k] : json::array(); };
    json active = json::object();
    for (auto& p : list("active"))
        if (p.is_string())
            if (Object* o = findAny(engine, p.get<std::string>())) collectActive(*o, p.get<std::string>(), active);
    out["active"] = active;
    json texts = json::object();
    for (auto& p : list("texts"))
        if (p.is_string()) {
            Object* o = findAny(engine, p.get<std::string>());
            texts[p.get<std::string>()] = o ? textOf(*o) : json(nullptr);
        }
    out["texts"] = texts;
    json prefs = json::object();
    for (auto& k : list("prefs")) {
        if (!k.is_string()) continue;
        std::string key = k.get<std::string>();
        if (!engine.prefs().HasKey(key)) {
            prefs[key] = nullptr;
            continue;
        }
        // The store answers each type with the caller's default when the key holds another.
        int i = engine.prefs().GetInt(key, INT32_MIN);
        if (i != INT32_MIN) {
            prefs[key] = i;
            continue;
        }
        float f = engine.prefs().GetFloat(key, -1e30f);
        if (f != -1e30f) {
            prefs[key] = f;
            continue;
        }
        prefs[key] = engine.prefs().GetString(key, "");
    }
    out["prefs"] = prefs;
    const auto& lines = Log::lines();
    size_t firstKept = Log::total() - lines.size();
    size_t from = logSeen_ > firstKept ? logSeen_ - firstKept : 0;
    out["log"] = json(std::vector<std::string>(lines.begin() + long(std::min(from, lines.size())), lines.end()));
    logSeen_ = Log::total();
    return out;
}
