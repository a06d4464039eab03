/*
 * Plays a script in two stages: load and parse turn the whole file into steps, then runDue, called
 * ahead of each frame, carries out those whose moment has come. A step acts on the engine's
 * objects, input and prefs, and a target that is missing or unfit is logged while the script goes
 * on. next_ walks the list once; dumps_ and logSeen_ carry over from one dump to the next.
 */
#include "app/ScriptPlayer.h"

#include <cstdio>

#include "app/AdSettings.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/content/JsonText.h"
#include "platform/content/Methods.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"

using nlohmann::json;

namespace {
// Any object by path, active or not, so that dumps can report hidden dialogs too.
Object* findAny(Engine& engine, const std::string& path) { return engine.objectAt(path); }

// Adds the object and its living descendants to one flat map, with keys built from the path asked
// for. Siblings of the same name share a key, and the last one visited wins.
void collectActive(const Object& o, const std::string& path, json& out) {
    out[path] = o.activeInHierarchy();
    for (auto& child : o.children())
        if (child->alive()) collectActive(*child, path + "/" + child->name, out);
}

// The "text" field of whatever label component the object carries.
json textOf(const Object& o) {
    // The first component with a string field of that name decides; an object without one gives
    // null.
    for (auto& c : o.components())
        if (const std::string* text = findField<std::string>(*c, "text")) return *text;
    return nullptr;
}

bool callOn(Object& o, const std::string& method) {
    EventArg::Kind kind;
    auto call = findMethod(o, method, "", kind);
    // Only a method that takes no argument can be called this way. One that is missing or wants an
    // argument gives false, which the caller logs.
    if (!call || kind != EventArg::Kind::None) return false;
    call(EventArg{});
    return true;
}
}  // namespace

std::string ScriptPlayer::load(const std::string& file) {
    // 16 MiB. A pipe has no size to check beforehand and might never end, so the read needs a
    // bound.
    constexpr size_t kMaxBytes = 16 * 1024 * 1024;
    std::string text, error;
    // Any readable file: a script may well come down a pipe.
    if (!readFileText(file, kMaxBytes, FileKinds::AnyReadable, text, error))
        return "cannot read script " + file + ": " + error;
    std::optional<json> script = parseJsonText(text, error);
    if (!script) return "script " + file + " is not valid JSON: " + error;
    if (error = parse(*script); !error.empty()) return "script " + file + ": " + error;
    return {};
}

std::string ScriptPlayer::parse(const json& script) {
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array())
        return "a script is {\"steps\": [...]}";
    // Steps collect in a local list and replace steps_ only when all of them are good, so a
    // refused script leaves the earlier one and its position as they were. Errors count from 0:
    // the first entry is "step 0".
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < script["steps"].size(); ++i) {
        std::string error;
        std::optional<ScriptStep> step = ScriptStep::parse(script["steps"][i], error);
        if (!step) return "step " + std::to_string(i) + ": " + error;
        steps.push_back(std::move(*step));
    }
    steps_ = std::move(steps);
    next_ = 0;
    return {};
}

bool ScriptPlayer::due(const ScriptStep& step, Engine& engine) const {
    const Clock& c = engine.clock();
    switch (step.when) {
        case ScriptStep::When::Now: return true;
        // At or past the moment, not exactly on it: clock times fall between frames, and a step
        // held up by an earlier one must still run.
        case ScriptStep::When::Frame: return c.frame >= step.frame;
        case ScriptStep::When::Time: return c.scaledUs >= step.atUs;
        case ScriptStep::When::Realtime: return c.realUs >= step.atUs;
    }
    return true;
}

// Stops at the first step not yet due, even if later ones are: a step for frame 10 listed after
// one for frame 20 waits until 20, and then both run in the same call. A step with no moment runs
// straight after the one before it.
void ScriptPlayer::runDue(Engine& engine) {
    while (next_ < steps_.size() && due(steps_[next_], engine)) run(steps_[next_++], engine);
}

// Each field is tested by itself, so a step holding several carries them out in the order written
// here, whatever their order in the script.
void ScriptPlayer::run(const ScriptStep& step, Engine& engine) {
    // `method` is what gets called on the object; `verb` and `done` only word the log lines, as in
    // "to click" and "cannot be clicked".
    auto act = [&](const std::optional<std::string>& path, const char* verb, const char* done, const char* method) {
        if (!path) return;
        Object* o = findAny(engine, *path);
        if (!o) Log::line("script: no object \"" + *path + "\" to " + verb);
        else if (!callOn(*o, method)) Log::line("script: \"" + o->path() + "\" cannot be " + done);
    };
    act(step.click, "click", "clicked", "Click");
    act(step.press, "press", "pressed", "Press");
    act(step.release, "release", "released", "Release");
    if (step.key) Input::setKey(*step.key, step.down);
    if (const auto& p = step.pref) {
        // The type held picks the setter, so a 2 given as "float" is stored as a float and not as
        // an int.
        if (const int* i = std::get_if<int>(&p->value)) engine.prefs().SetInt(p->key, *i);
        else if (const float* f = std::get_if<float>(&p->value)) engine.prefs().SetFloat(p->key, *f);
        else engine.prefs().SetString(p->key, std::get<std::string>(p->value));
    }
    if (step.slide) {
        Object* o = findAny(engine, *step.slide);
        Slider* slider = o ? o->GetComponent<Slider>() : nullptr;
        if (!o) Log::line("script: no object \"" + *step.slide + "\" to slide");
        else if (!slider) Log::line("script: \"" + o->path() + "\" is no slider");
        else slider->setValue(step.value);
    }
    if (const auto& t = step.touch) {
        if (t->phase == ScriptStep::Touch::Phase::Down) Input::touchDown(t->finger, t->at);
        if (t->phase == ScriptStep::Touch::Phase::Move) Input::touchMove(t->finger, t->at);
        if (t->phase == ScriptStep::Touch::Phase::Up) Input::touchUp(t->finger, t->at);
    }
    if (step.scene) engine.LoadScene(*step.scene);
    // Set before the dump below, so a step with both reports the new scale.
    if (step.timeScale) engine.clock().scale = *step.timeScale;
    if (step.ads)
        if (std::string error = applyAdSettings(*step.ads, AdService::get()); !error.empty()) Log::line("script: " + error);
    // An indent of -1 keeps the JSON on one line. The replace handler swaps invalid UTF-8 for a
    // substitute character, where the default would throw.
    if (step.dump) {
        // Lines go out as they are made; a long soak keeps none of them.
        std::string line = dump(*step.dump, engine).dump(-1, ' ', false, json::error_handler_t::replace);
        std::fprintf(out_, "%s\n", line.c_str());
        // Output to a pipe or file is buffered, so without the flush a reader following along
        // would get the lines late.
        std::fflush(out_);
    }
    // Comes last so that a dump in the same step is still written. runGame tests the request at
    // the top of its loop, so the frame after this step still runs.
    if (step.quit) engine.requestQuit();
}

json ScriptPlayer::dump(const ScriptStep::Dump& what, Engine& engine) {
    const Clock& c = engine.clock();
    json out = {{"dump", dumps_++},
                {"frame", c.frame},
                {"time", usToSeconds(c.scaledUs)},
                {"realtime", usToSeconds(c.realUs)},
                {"scene", engine.activeScene()},
                {"timeScale", c.scale}};
    // An object that is not found is left out of "active", whereas "texts" and "prefs" below give
    // null for what is missing.
    json active = json::object();
    for (const std::string& path : what.active)
        if (Object* o = findAny(engine, path)) collectActive(*o, path, active);
    out["active"] = active;
    json texts = json::object();
    for (const std::string& path : what.texts) {
        Object* o = findAny(engine, path);
        texts[path] = o ? textOf(*o) : json(nullptr);
    }
    out["texts"] = texts;
    json prefs = json::object();
    for (const std::string& key : what.prefs) {
        const PrefValue* value = engine.prefs().find(key);
        if (!value) prefs[key] = nullptr;
        else std::visit([&](const auto& v) { prefs[key] = v; }, *value);
    }
    out["prefs"] = prefs;
    const auto& lines = Log::lines();
    size_t firstKept = Log::total() - lines.size();
    size_t from = logSeen_ > firstKept ? logSeen_ - firstKept : 0;
    out["log"] = json(std::vector<std::string>(lines.begin() + long(std::min(from, lines.size())), lines.end()));
    logSeen_ = Log::total();
    // The clips are taken only when asked for, so a dump without "sounds" leaves them for a later
    // one. Without an audio system the key is absent.
    if (what.sounds)
        if (auto* audio = engine.system<AudioSystem>()) out["sounds"] = audio->takeClipsHeard();
    return out;
}
