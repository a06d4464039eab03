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

namespace {
// The first component of `type` anywhere in an object and its children.
json* componentOf(json& object, const std::string& type) {
    if (object.contains("components"))
        for (auto& c : object["components"])
            if (c["type"] == type) return &c;
    if (object.contains("children"))
        for (auto& child : object["children"])
            if (json* hit = componentOf(child, type)) return hit;
    return nullptr;
}
}  // namespace

TEST_F(CommandLineTest, CheckContentIsCleanOnTheShippedContent) {
    GameRun r = runGame("--check-content");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("content check: 3 scenes and "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": no errors"), std::string::npos) << r.out;
}

TEST_F(CommandLineTest, CheckContentReportsEveryErrorOfABrokenCopyWithFileObjectAndField) {
    fs::path content = dir / "content";
    fs::copy(fs::path(SLEIGH_CONTENT_DIR), content, fs::copy_options::recursive);
    auto edit = [&](const std::string& resource, auto change) {
        fs::path file = content / (resource + ".json");
        json doc = json::parse(std::ifstream(file));
        change(doc);
        std::ofstream(file) << doc.dump(1);
    };
    edit("Levels/3", [](json& d) { d["object"]["tag"] = 5; });
    edit("Props/Snowman", [](json& d) { d["object"]["scale"] = {1, 0, 1}; });  // found when physics takes it in
    edit("Sleighs/Male Sleigh 2", [](json& d) { (*componentOf(d["object"], "Rigidbody"))["mass"] = "heavy"; });
    edit("scenes/1", [](json& d) {
        for (auto& o : d["objects"])
            if (o["name"] == "Menu Canvas")
                if (json* button = componentOf(o, "Button")) (*button)["onClick"][0]["component"] = 3;
        d["objects"].push_back({{"name", "Stray"}, {"components", {{{"type", "Spaceship"}}}}});
    });
    std::ofstream(content / "Props" / "Cracked.json") << R"({"object": {"name": )";

    GameRun r = runGame("--check-content " + content.string());
    EXPECT_NE(r.status, 0);
    for (const char* expected : {
             "content error: Levels/3: Level 3: field \"tag\": expected a string, found number",
             "content error: Props/Snowman: Snowman: field \"scale\": BoxCollider: the object's scale leaves the collider no size",
             "content error: Sleighs/Male Sleigh 2: Sleigh: field \"mass\": expected a number, found string",
             "content error: scenes/1: Menu Canvas/",
             "field \"onClick\": binding 0: \"component\": expected a string, found number",
             "content error: scenes/1: Stray: field \"type\": unknown component type \"Spaceship\"",
             "content error: Props/Cracked: not a JSON object (malformed file)",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    EXPECT_NE(r.out.find(" errors\n"), std::string::npos) << r.out;
}
