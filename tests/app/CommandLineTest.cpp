#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct GameRun {
    int status;
    std::vector<json> dumps;
    std::string out;
};

// Runs the real binary headless and collects its dump lines.
GameRun runGame(const std::string& args) {
    std::string cmd = std::string(SLEIGH_BINARY) + " --headless --quiet " + args + " 2>/dev/null";
    GameRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 65536> buf;
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        r.out += line;
        if (line.rfind("{\"active\"", 0) == 0 || line.find("\"dump\"") != std::string::npos) r.dumps.push_back(json::parse(line));
    }
    r.status = pclose(p);
    return r;
}

struct CommandLineTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("sleigh-cli-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string script(const json& steps) {
        auto path = dir / "script.json";
        std::ofstream(path) << json{{"steps", steps}}.dump();
        return "--script " + path.string();
    }
    std::string prefs() { return "--prefs " + (dir / "prefs.sqlite").string(); }
};
}  // namespace

TEST_F(CommandLineTest, ScriptDumpsStateAndPrefsSurviveARestart) {
    GameRun first = runGame(prefs() + " --frames 30 --fixed-dt 0.02 " +
                        script(json::array({{{"frame", 2}, {"pref", {{"key", "LS"}, {"int", 3}}}},
                                            {{"frame", 3}, {"pref", {{"key", "Skybox"}, {"string", "Day"}}}},
                                            {{"time", 0.2}, {"dump", {{"prefs", {"LS", "Skybox", "Nope"}}}}}})));
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.dumps.size(), 1u) << first.out;
    EXPECT_EQ(first.dumps[0]["prefs"]["LS"], 3);
    EXPECT_EQ(first.dumps[0]["prefs"]["Skybox"], "Day");
    EXPECT_TRUE(first.dumps[0]["prefs"]["Nope"].is_null());
    EXPECT_NEAR(first.dumps[0]["time"].get<double>(), 0.2, 1e-6);

    GameRun second = runGame(prefs() + " --frames 3 " + script(json::array({{{"frame", 1}, {"dump", {{"prefs", {"LS"}}}}}})));
    ASSERT_EQ(second.dumps.size(), 1u);
    EXPECT_EQ(second.dumps[0]["prefs"]["LS"], 3) << "saved on quit";
}

TEST_F(CommandLineTest, LevelFlagWritesWhatTheMenuWould) {
    struct Case {
        const char* level;
        json tutorial, ls;
    };
    for (const Case& c : {Case{"4", 1, 3}, Case{"Tutorial", 0, nullptr}}) {
        fs::remove(dir / "prefs.sqlite");
        GameRun r = runGame(prefs() + " --frames 2 --level " + c.level + " " +
                        script(json::array({{{"frame", 1}, {"dump", {{"prefs", {"Tutorial", "LS"}}}}}})));
        ASSERT_EQ(r.dumps.size(), 1u) << c.level;
        EXPECT_EQ(r.dumps[0]["prefs"]["Tutorial"], c.tutorial) << c.level;
        EXPECT_EQ(r.dumps[0]["prefs"]["LS"], c.ls) << c.level;
    }
}

TEST_F(CommandLineTest, BadArgumentsAndScriptsAreRefused) {
    EXPECT_NE(runGame("--level 0 --frames 1").status, 0);
    EXPECT_NE(runGame("--level ../x --frames 1").status, 0);
    EXPECT_NE(runGame("--scene 9 --frames 1 " + prefs()).status, 0);
    std::ofstream(dir / "bad.json") << "{\"steps\": [{\"frame\": \"soon\"}]}";
    EXPECT_NE(runGame("--frames 1 --script " + (dir / "bad.json").string()).status, 0);
}
