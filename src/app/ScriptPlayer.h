#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Engine;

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
//     {"frame": 23, "ads": {"house": "ready", "cards": "none", "next": "complete"}},  // see AdSettings
//     {"time": 5, "dump": {"active": ["Canvas"], "texts": ["Canvas/Timer"], "prefs": ["LS"]}},
//     {"frame": 600, "quit": true}]}
//
// Steps run in the order given, each as soon as its moment has come and the one before it ran.
// A "dump" prints one JSON line: {"dump": n, "frame", "time", "realtime", "scene", "timeScale",
// "active": {path: bool}, "texts": {path: text}, "prefs": {key: value|null}, "log": [lines since
// the last dump]}; with "sounds": true also "sounds": [the clips heard since the last dump that
// asked, by name].
class ScriptPlayer {
public:
    // Empty on success, else what is wrong with the script.
    std::string load(const std::string& file);
    std::string parse(const nlohmann::json& script);

    // Runs the steps that are due; called before every frame.
    void runDue(Engine& engine);
    bool finished() const { return next_ >= steps_.size(); }
    const std::vector<std::string>& output() const { return output_; }

private:
    bool due(const nlohmann::json& step, Engine& engine) const;
    void run(const nlohmann::json& step, Engine& engine);
    nlohmann::json dump(const nlohmann::json& what, Engine& engine);

    std::vector<nlohmann::json> steps_;
    size_t next_ = 0;
    size_t logSeen_ = 0;
    int dumps_ = 0;
    std::vector<std::string> output_;
};
