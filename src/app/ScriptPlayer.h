#pragma once
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AdSettings.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefValue.h"

class Engine;

// A finger on the screen, as a script step puts it (declared outside the step so that its
// defaults are known where the step holds it).
struct ScriptTouch {
    enum class Phase { Down, Move, Up };
    int64_t finger = 1;
    glm::vec2 at{0.0f};  // screen pixels from the bottom left
    Phase phase = Phase::Down;
};

// What a "dump" step prints.
struct ScriptDump {
    std::vector<std::string> active, texts, prefs;
    bool sounds = false;  // the clips heard since the last dump that asked
};

// One step of a script, checked when the script is read.
struct ScriptStep {
    static constexpr int64_t kMaxFrame = 1000000000000;  // a frame number from 0 up to this
    static constexpr double kMaxSeconds = 1e9;           // a moment in seconds from 0 up to this
    static constexpr float kMaxTimeScale = 100;

    enum class When { Now, Frame, Time, Realtime };
    When when = When::Now;
    int64_t frame = 0;  // with Frame
    int64_t atUs = 0;   // with Time (scaled) or Realtime

    std::optional<std::string> click, press, release;  // object paths
    std::optional<Key> key;
    bool down = true;
    struct Pref {
        std::string key;
        PrefValue value;
    };
    std::optional<Pref> pref;
    std::optional<std::string> slide;  // a slider's path, moved to `value`
    float value = 0;
    using Touch = ScriptTouch;
    std::optional<Touch> touch;
    std::optional<int> scene;
    std::optional<AdSettings> ads;
    std::optional<float> timeScale;
    using Dump = ScriptDump;
    std::optional<Dump> dump;
    bool quit = false;

    // Reads one step; on a bad one returns nothing and sets `error` to the field and what is wrong.
    static std::optional<ScriptStep> parse(const nlohmann::json& j, std::string& error);
};

// Plays a list of timed steps against the running game, for tests, demos and checks.
//
//   {"steps": [
//     {"frame": 10, "click": "Canvas/Menu/Play"},           // at a frame number,
//     {"time": 2.5, "press": "Canvas/Drive/Gas"},           // or at scaled seconds,
//     {"realtime": 4, "release": "Canvas/Drive/Gas"},       // or at real seconds
//     {"frame": 20, "key": "Up", "down": true},
//     {"frame": 21, "slide": "Canvas/Settings/Volume", "value": 0.3},  // a slider, as if dragged
//     {"frame": 21, "touch": {"finger": 1, "at": [200, 120], "phase": "down"}},  // or "move", "up"
//     {"frame": 21, "pref": {"key": "LS", "int": 2}},       // "int", "float" or "string"
//     {"frame": 22, "scene": 2},
//     {"frame": 23, "timeScale": 1},                        // 0 to 100
//     {"frame": 23, "ads": {"house": "ready", "cards": "none", "next": "complete"}},  // see AdSettings
//     {"time": 5, "dump": {"active": ["Canvas"], "texts": ["Canvas/Timer"], "prefs": ["LS"]}},
//     {"frame": 600, "quit": true}]}
//
// Steps run in the order given, each as soon as its moment has come and the one before it ran.
// A "dump" writes one JSON line: {"dump": n, "frame", "time", "realtime", "scene", "timeScale",
// "active": {path: bool}, "texts": {path: text}, "prefs": {key: value|null}, "log": [lines since
// the last dump]}; with "sounds": true also "sounds": [the clips heard since the last dump that
// asked, by name]. Every step is checked when the script is loaded: a field of the wrong type,
// a number out of range or an unknown field refuses the whole script.
class ScriptPlayer {
public:
    // Empty on success, else what is wrong with the script ("step 3: field \"frame\": ...").
    std::string load(const std::string& file);
    std::string parse(const nlohmann::json& script);

    // Where dump lines go, one at a time as they are made (standard output unless set).
    void setOutput(std::FILE* out) { out_ = out; }

    // Runs the steps that are due; called before every frame.
    void runDue(Engine& engine);
    bool finished() const { return next_ >= steps_.size(); }

private:
    bool due(const ScriptStep& step, Engine& engine) const;
    void run(const ScriptStep& step, Engine& engine);
    nlohmann::json dump(const ScriptStep::Dump& what, Engine& engine);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    size_t logSeen_ = 0;
    int dumps_ = 0;
    std::FILE* out_ = stdout;
};
