// The whole game, run twice as a player would: set the panel up from a fresh store, quit, start
// again and find everything as it was left, with the music silent from the very first frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
const std::string kBox = "Menu Canvas/Settings Panel/Box";

struct Restart : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("sleigh-restart-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The dumps of one headless run of the menu on the test's store.
    std::vector<json> run(const json& steps) {
        fs::path script = dir / "script.json";
        std::ofstream(script) << json{{"steps", steps}}.dump();
        ProgramRun r = runProgram(std::string(SLEIGH_BINARY) + " --headless --quiet --scene 1 --prefs " +
                                  shellWord((dir / "prefs.sqlite").string()) + " --script " + shellWord(script.string()) +
                                  " 2>/dev/null");
        EXPECT_EQ(r.status, 0);
        std::vector<json> dumps;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{", 0) == 0) dumps.push_back(json::parse(line));
        return dumps;
    }
};

json dumpAt(int frame, json what = json::object()) {
    what["sounds"] = true;
    return {{"frame", frame}, {"dump", what}};
}
bool heard(const json& dump, const std::string& clip) {
    for (const json& c : dump["sounds"])
        if (c == clip) return true;
    return false;
}
}  // namespace

TEST_F(Restart, TheSettingsStandAndTheMusicNeverStartsAgain) {
    json prefs = {"Sound", "Music", "Brightness", "Controller"};
    std::vector<json> first = run(json::array({
        {{"frame", 0}, {"pref", {{"key", "privacypolicy"}, {"int", 1}}}},
        dumpAt(2),
        {{"frame", 10}, {"click", "Menu Canvas/Main Menu/Settings Button"}},
        {{"frame", 12}, {"slide", kBox + "/Volume Slider"}, {"value", 0.3}},
        {{"frame", 13}, {"click", kBox + "/Music Button"}},
        {{"frame", 14}, {"slide", kBox + "/Brightness Slider"}, {"value", 0.5}},
        {{"frame", 15}, {"click", kBox + "/Controller Buttons/Joystick Button"}},
        dumpAt(20, {{"prefs", prefs}}),
        {{"frame", 21}, {"quit", true}},
    }));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(heard(first[0], "Music/Jingle")) << "a fresh store plays the music";
    EXPECT_EQ(first[1]["prefs"], (json{{"Sound", 0.3f}, {"Music", 0}, {"Brightness", 0.5f}, {"Controller", 3}}));

    std::vector<json> second = run(json::array({
        dumpAt(0),
        dumpAt(1),
        {{"frame", 10}, {"click", "Menu Canvas/Main Menu/Settings Button"}},
        dumpAt(60, {{"prefs", prefs}, {"active", {kBox + "/Volume Icons"}}, {"texts", {kBox + "/Controller Name"}}}),
        {{"frame", 61}, {"pref", {{"key", "Tutorial"}, {"int", 1}}}},
        {{"frame", 61}, {"scene", 2}},
        dumpAt(62),
        dumpAt(200, {{"active", {"Canvas/SleighUi"}}}),
        {{"frame", 201}, {"quit", true}},
    }));
    ASSERT_EQ(second.size(), 5u);
    for (const json& d : second) EXPECT_FALSE(heard(d, "Music/Jingle")) << d.dump();
    const json& panel = second[2];
    EXPECT_EQ(panel["prefs"], first[1]["prefs"]);
    EXPECT_EQ(panel["active"][kBox + "/Volume Icons/SpeakerLow"], true);
    for (const char* other : {"SpeakerMuted", "SpeakerMedium", "SpeakerHigh"})
        EXPECT_EQ(panel["active"][kBox + "/Volume Icons/" + other], false) << other;
    EXPECT_EQ(panel["texts"][kBox + "/Controller Name"], "Joystick");
    const json& mission = second[4];
    EXPECT_EQ(mission["scene"], 2);
    EXPECT_EQ(mission["active"]["Canvas/SleighUi/Joystick"], true);
    EXPECT_EQ(mission["active"]["Canvas/SleighUi/Left"], false);
}
