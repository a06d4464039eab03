#include "app/ScriptPlayer.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "platform/audio/AudioSystem.h"
#include "app/AdSettings.h"
#include "platform/ads/AdService.h"
#include "platform/base/Log.h"
#include "platform/content/Methods.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"

using nlohmann::json;

namespace {
const std::map<std::string, Key> kKeys = {
    {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
    {"A", Key::A},   {"S", Key::S},       {"D", Key::D},       {"Space", Key::Space}, {"Escape", Key::Escape},
    {"Enter", Key::Enter}, {"R", Key::R}, {"P", Key::P}, {"F3", Key::F3}, {"F5", Key::F5}};

// Any object by path, active or not, so that dumps can report hidden dialogs too.
Object* findAny(Engine& engine, const std::string& path) { return engine.objectAt(path); }

void collectActive(const Object& o, const std::string& path, json& out) {
    out[path] = o.activeInHierarchy();
    for (auto& child : o.children())
        if (child->alive()) collectActive(*child, path + "/" + child->name, out);
}

// The "text" field of whatever label component the object carries.
json textOf(const Object& o) {
    for (auto& c : o.components())
        if (const std::string* text = findField<std::string>(*c, "text")) return *text;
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
        if (s.contains("slide") && (!s.contains("value") || !s["value"].is_number() || s["value"].is_boolean()))
            return where + "\"slide\" needs a number \"value\"";
        if (s.contains("touch")) {
            const json& t = s["touch"];
            bool at = t.is_object() && t.contains("at") && t["at"].is_array() && t["at"].size() == 2 &&
                      t["at"][0].is_number() && t["at"][1].is_number();
            std::string phase = t.is_object() ? t.value("phase", "") : "";
            if (!at || (phase != "down" && phase != "move" && phase != "up") ||
                (t.contains("finger") && !t["finger"].is_number_integer()))
                return where + "a touch is {\"finger\": n, \"at\": [x, y], \"phase\": \"down\"|\"move\"|\"up\"}";
        }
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
    if (step.contains("slide"))
        if (Object* o = target("slide")) {
            Slider* slider = o->GetComponent<Slider>();
            if (slider)
                slider->setValue(step["value"].get<float>());
            else
                Log::line("script: \"" + o->path() + "\" is no slider");
        }
    if (step.contains("touch")) {
        const json& t = step["touch"];
        glm::vec2 at(t["at"][0].get<float>(), t["at"][1].get<float>());
        int64_t finger = t.value("finger", int64_t(1));
        std::string phase = t["phase"].get<std::string>();
        if (phase == "down") Input::touchDown(finger, at);
        if (phase == "move") Input::touchMove(finger, at);
        if (phase == "up") Input::touchUp(finger, at);
    }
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
    if (what.value("sounds", false))
        if (auto* audio = engine.system<AudioSystem>()) out["sounds"] = audio->takeClipsHeard();
    return out;
}
