/*
 * Runs the built game as a child process and judges it by its output, its exit status and the
 * saved game it leaves behind. The fixture gives each test a folder of its own for the script and
 * the store, so several runs within one test share a saved game while tests stay apart. Scripts
 * drive the game from inside, and the dump lines they ask for come back as JSON. Tests that need a
 * windowed run or two runs at once start the binary themselves instead of through runGame.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreLock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct GameRun {
    // The raw wait status from pclose: 0 means a normal exit with code 0, and any other exit code
    // has to be taken out with WEXITSTATUS.
    int status;
    std::vector<json> dumps;
    std::string out;
};

// Runs the real binary headless and collects its dump lines (and, with `errors`, its stderr too).
GameRun runGame(const std::string& args, bool errors = false) {
    std::string cmd = std::string(SLEIGH_BINARY) + " --headless --quiet " + args + (errors ? " 2>&1" : " 2>/dev/null");
    GameRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 65536> buf;
    // fgets hands over at most 65535 characters at a time, so a dump line has to be shorter than
    // that to reach the parser whole.
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        r.out += line;
        // Other output may be mixed in, so only lines that look like a dump are parsed. A line
        // that matches but is not valid JSON makes parse throw and fails the test.
        if (line.rfind("{\"active\"", 0) == 0 || line.find("\"dump\"") != std::string::npos) r.dumps.push_back(json::parse(line));
    }
    r.status = pclose(p);
    return r;
}

struct CommandLineTest : ::testing::Test {
    // The process id and the test name keep test programs running side by side out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() /
                   ("sleigh-cli-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string script(const json& steps) { return scriptText(json{{"steps", steps}}.dump()); }
    // Writes the text as it stands, so a test can also pass malformed JSON, and returns the option
    // that loads it. Each call overwrites the same script.json, so a run must finish before the
    // next script is written.
    std::string scriptText(const std::string& text) {
        auto path = dir / "script.json";
        std::ofstream(path) << text;
        return "--script " + path.string();
    }
    std::string prefs() { return "--prefs " + (dir / "prefs.sqlite").string(); }
};
}  // namespace

TEST_F(CommandLineTest, ScriptDumpsStateAndPrefsSurviveARestart) {
    // Thirty frames of 0.02 s cover 0.6 s, so the dump due at 0.2 s falls well inside the run and
    // after the writes at frames 2 and 3.
    GameRun first = runGame(prefs() + " --frames 30 --fixed-dt 0.02 " +
                        script(json::array({{{"frame", 2}, {"pref", {{"key", "LS"}, {"int", 3}}}},
                                            {{"frame", 3}, {"pref", {{"key", "Skybox"}, {"string", "Day"}}}},
                                            {{"time", 0.2}, {"dump", {{"prefs", {"LS", "Skybox", "Nope"}}}}}})));
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.dumps.size(), 1u) << first.out;
    EXPECT_EQ(first.dumps[0]["prefs"]["LS"], 3);
    EXPECT_EQ(first.dumps[0]["prefs"]["Skybox"], "Day");
    // A key that was never written shows up in the dump as null, which tells it apart from a
    // stored 0.
    EXPECT_TRUE(first.dumps[0]["prefs"]["Nope"].is_null());
    EXPECT_NEAR(first.dumps[0]["time"].get<double>(), 0.2, 1e-6);

    // This script writes nothing, so a 3 here can only have come from the file the first process
    // left.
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
        // Without a fresh store the LS of 3 from the first case would still be there when the
        // second expects null.
        fs::remove(dir / "prefs.sqlite");
        GameRun r = runGame(prefs() + " --frames 2 --level " + c.level + " " +
                        script(json::array({{{"frame", 1}, {"dump", {{"prefs", {"Tutorial", "LS"}}}}}})));
        ASSERT_EQ(r.dumps.size(), 1u) << c.level;
        // Level 4 is stored as LS 3, one less than the flag, with Tutorial 1; the tutorial itself
        // stores Tutorial 0 and leaves LS unset.
        EXPECT_EQ(r.dumps[0]["prefs"]["Tutorial"], c.tutorial) << c.level;
        EXPECT_EQ(r.dumps[0]["prefs"]["LS"], c.ls) << c.level;
    }
}

TEST_F(CommandLineTest, BadArgumentsAndScriptsAreRefused) {
    EXPECT_NE(runGame("--level 0 --frames 1").status, 0);
    EXPECT_NE(runGame("--level ../x --frames 1").status, 0);
    EXPECT_NE(runGame("--scene 9 --frames 1 " + prefs()).status, 0);
    // The step is valid JSON with a word where a number belongs, so the refusal has to come from
    // checking the field, not from the parser.
    std::ofstream(dir / "bad.json") << "{\"steps\": [{\"frame\": \"soon\"}]}";
    EXPECT_NE(runGame("--frames 1 --script " + (dir / "bad.json").string()).status, 0);
}

namespace {
// The first component of `type` anywhere in an object and its children.
json* componentOf(json& object, const std::string& type) {
    // Looks at the object's own components before going down into its children. The pointer leads
    // into the caller's document, so a change made through it is a change to that document; it is
    // null when nothing matches.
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
    // Rewrites one content file in place. The input stream is a temporary that closes once parsing
    // ends, before the same file is opened for writing.
    auto edit = [&](const std::string& resource, auto change) {
        fs::path file = content / (resource + ".json");
        json doc = json::parse(std::ifstream(file));
        change(doc);
        std::ofstream(file) << doc.dump(1);
    };
    // Each change breaks another kind of thing: a plain field, a value that is only wrong for
    // physics, a component field, a nested binding, an unknown type and a file cut off in the
    // middle.
    edit("Levels/3", [](json& d) { d["object"]["tag"] = 5; });
    edit("Props/Snowman", [](json& d) { d["object"]["scale"] = {1, 0, 1}; });  // found when physics takes it in
    edit("Sleighs/Male Sleigh 2", [](json& d) { (*componentOf(d["object"], "Rigidbody"))["mass"] = "heavy"; });
    edit("scenes/1", [](json& d) {
        for (auto& o : d["objects"])
            if (o["name"] == "Menu Canvas")
                if (json* button = componentOf(o, "Button")) (*button)["onClick"][0]["component"] = 3;
        // Goes into the same scene as the broken button, so two errors are expected from one file.
        d["objects"].push_back({{"name", "Stray"}, {"components", {{{"type", "Spaceship"}}}}});
    });
    std::ofstream(content / "Props" / "Cracked.json") << R"({"object": {"name": )";

    GameRun r = runGame("--check-content " + content.string());
    EXPECT_NE(r.status, 0);
    // All of these are looked for in the output of a single run, so the check must carry on after
    // an error, even after a file that cannot be parsed.
    for (const char* expected : {
             "content error: Levels/3: Level 3: field \"tag\": expected a string, found number",
             "content error: Props/Snowman: Snowman: field \"scale\": BoxCollider: the object's scale leaves the collider no size",
             "content error: Sleighs/Male Sleigh 2: Sleigh: field \"mass\": expected a number, found string",
             "content error: scenes/1: Menu Canvas/",
             "field \"onClick\": binding 0: \"component\": expected a string, found number",
             "content error: scenes/1: Stray: field \"type\": unknown component type \"Spaceship\"",
             "content error: Props/Cracked: malformed file: line 1, column",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    EXPECT_NE(r.out.find(" errors\n"), std::string::npos) << r.out;
}

TEST_F(CommandLineTest, NumbersOutOfRangeAreRefused) {
    // The list mixes zero, negative, infinite and NaN values with numbers too large for their
    // type. 18446744073709551617 is 2 to the 64th plus 1, which would pass as 1 frame if it
    // wrapped around in 64 bits.
    for (const char* args : {"--fixed-dt 1e9", "--fixed-dt inf", "--fixed-dt 1e300", "--fixed-dt 0", "--fixed-dt nan",
                             "--seconds nan", "--seconds inf", "--seconds -1", "--seconds 0",
                             "--frames 99999999999999999999", "--frames 18446744073709551617", "--frames 0"}) {
        GameRun r = runGame(std::string(args) + " " + prefs(), true);
        EXPECT_NE(r.status, 0) << args;
        // Cuts the option's name off at the space: "--fixed-dt 1e9" must be answered with a
        // message containing "--fixed-dt: takes ".
        std::string option = std::string(args).substr(0, std::string(args).find(' '));
        EXPECT_NE(r.out.find(option + ": takes "), std::string::npos) << args << ": " << r.out;
    }
    // A whole second per step is still accepted, so the refusals above do not come from a limit
    // set too low.
    EXPECT_EQ(runGame("--fixed-dt 1 --seconds 3 " + prefs()).status, 0);
}

TEST_F(CommandLineTest, EveryScriptStepIsCheckedAtLoadNamingTheStepAndField) {
    struct Case {
        const char* steps;
        const char* error;
    };
    // Steps are kept as raw text so that numbers such as 1e300 or 18446744073709551615 reach the
    // game exactly as written. The first case has a good step before the bad one, which shows that
    // steps are counted from 0.
    const Case cases[] = {
        {R"([{"frame": 1}, {"quit": "yes"}])", "step 1: field \"quit\": expected true or false"},
        {R"([{"quit": 1}])", "step 0: field \"quit\": expected true or false"},
        {R"([{"key": "Up", "down": "yes"}])", "step 0: field \"down\": expected true or false"},
        {R"([{"down": true}])", "step 0: field \"down\": goes with a \"key\""},
        {R"([{"key": "Jump"}])", "step 0: field \"key\": unknown key \"Jump\""},
        {R"([{"pref": {"key": 5}}])", "step 0: field \"pref.key\": expected a string"},
        {R"([{"pref": {"key": "C", "int": 18446744073709551615}}])", "field \"pref.int\": must be from -2147483648"},
        {R"([{"pref": {"key": "C", "int": 1, "float": 2}}])", "field \"pref\": give one of"},
        {R"([{"pref": {"key": "C", "float": 1e300}}])", "field \"pref.float\": must be from"},
        {R"([{"scene": 1099511627776}])", "field \"scene\": must be from 0 to 2147483647"},
        {R"([{"scene": -1}])", "field \"scene\": must be from 0"},
        {R"([{"timeScale": 1e6}])", "field \"timeScale\": must be from 0 to 100"},
        {R"([{"timeScale": -1}])", "field \"timeScale\": must be from 0 to 100"},
        {R"([{"time": 1e300}])", "field \"time\": must be from 0 to 1000000000"},
        {R"([{"realtime": -2}])", "field \"realtime\": must be from 0"},
        {R"([{"frame": 1e20}])", "field \"frame\": must be from 0 to 1000000000000"},
        {R"([{"frame": 2.5}])", "field \"frame\": expected a whole number"},
        {R"([{"frame": "soon"}])", "field \"frame\": expected a number"},
        {R"([{"frame": 1, "time": 2}])", "field \"time\": give only one of"},
        {R"([{"click": 3}])", "field \"click\": expected a string"},
        {R"([{"dump": {"prefs": [1]}}])", "field \"dump.prefs\": expected a list of strings"},
        {R"([{"dump": {"text": ["Canvas"]}}])", "field \"dump.text\": unknown field"},
        {R"([{"clik": "Canvas/Menu/Play"}])", "field \"clik\": unknown field"},
        {R"([7])", "step 0: expected an object"},
    };
    for (const Case& c : cases) {
        GameRun r = runGame("--frames 2 " + prefs() + " " + scriptText(std::string("{\"steps\": ") + c.steps + "}"), true);
        // Accepted steps would let the run end after two frames with 0; code 2 shows that the
        // script was refused.
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << c.steps << ": " << r.out;
        EXPECT_NE(r.out.find(c.error), std::string::npos) << c.steps << ": " << r.out;
    }
}

TEST_F(CommandLineTest, UnreadableAndMalformedScriptsAreErrorsWithWhere) {
    // The test's own folder stands in for the script: a path that exists but cannot be read as a
    // file.
    GameRun folder = runGame("--frames 2 " + prefs() + " --script " + dir.string(), true);
    EXPECT_EQ(WEXITSTATUS(folder.status), 2);
    EXPECT_NE(folder.out.find("cannot read script " + dir.string() + ": Is a directory"), std::string::npos) << folder.out;

    // In the second line, two spaces and {"frame": 1 take up columns 1 to 13 and the stray comma
    // column 14, so the parser stumbles over the brace in column 15.
    GameRun malformed = runGame("--frames 2 " + prefs() + " " + scriptText("{\"steps\": [\n  {\"frame\": 1,}]}"), true);
    EXPECT_EQ(WEXITSTATUS(malformed.status), 2);
    EXPECT_NE(malformed.out.find("is not valid JSON: line 2, column 15: syntax error"), std::string::npos)
        << malformed.out;
}

TEST_F(CommandLineTest, ASecondWindowedCopyOnTheDefaultSavedGameSaysSoAndExits) {
    // With XDG_DATA_HOME set to the test's folder below, this is the path the game uses by
    // default.
    const std::string store = (dir / "sleigh-run" / "prefs.sqlite").string();
    std::unique_ptr<PrefStoreLock> first;
    std::string error;
    // The lock is held by this process until the test ends, so it plays the part of the first copy
    // for both runs that follow.
    ASSERT_EQ(PrefStoreLock::acquire(store, first, error), PrefStoreLock::Outcome::Held) << error;

    // No display: the message box that goes with the message returns at once.
    std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + dir.string() + " ";
    // Started by hand because runGame adds --headless, and the refusal under test concerns a
    // windowed run on the default saved game.
    FILE* p = popen((env + SLEIGH_BINARY + " --frames 2 2>&1").c_str(), "r");
    std::string out;
    for (char buf[4096]; fgets(buf, sizeof buf, p);) out += buf;
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("Sleigh Run is already running"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(store)) << "the second copy never opened the saved game";

    // Runs on a file of their own, as tests make them, may share one.
    EXPECT_EQ(runGame("--frames 2 --prefs " + store).status, 0);
}

TEST_F(CommandLineTest, TwoCopiesPlayingOnOneSavedGameLoseNoGift) {
    // Both copies use the same --prefs file, which starts out missing, so the final balance comes
    // from these two runs alone.
    const std::string args = std::string(SLEIGH_BINARY) + " --headless --quiet --scene 2 --level 1 --autopilot --seconds 120 " + prefs();
    // Both processes are started before either one's output is read, so that they overlap.
    FILE* copies[2] = {popen(args.c_str(), "r"), popen(args.c_str(), "r")};
    int gifts = 0;
    for (FILE* copy : copies) {
        std::string out;
        for (char buf[4096]; fgets(buf, sizeof buf, copy);) out += buf;
        EXPECT_EQ(pclose(copy), 0);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("result: delivered .*gifts=(\\d+)"))) << out;
        gifts += std::stoi(m[1]);
    }
    // With no gifts at all the comparison below would hold trivially as 0 equals 0.
    EXPECT_GT(gifts, 0);
    // The balance must be the sum: if the copies report 7 and 5, it has to be 12. A copy that
    // saved its own total over the other's would leave 7 or 5.
    EXPECT_EQ(PrefStore((dir / "prefs.sqlite").string()).GetInt("CoinWallet.balance"), gifts);
}
