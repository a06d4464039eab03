// The rewards as a player meets them, through the real program and the documented script format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunProgram.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Gives each test a directory of its own for its script and its store. The process id and the
// test's name are in the path, so runs side by side do not share a balance, and TearDown removes
// it all.
struct ScriptedRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("sleigh-rewards-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless on a fresh store with these steps; the dumps, in order. The
    // calendar's today is a fixed day unless `args` names another.
    std::vector<json> run(std::string args, const json& steps) {
        // Added only when the test names no date, so the program gets exactly one.
        if (args.find("--date") == std::string::npos) args += " --date 2024-11-20";
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / "script.json") << json{{"steps", steps}}.dump();
        // A fixed step of 0.02 makes 50 frames a second, which keeps the timings of the steps
        // repeatable. shellWord() wraps the paths for the shell, and the error stream is dropped
        // so that r.out holds standard output alone.
        ProgramRun r = runProgram(std::string(SLEIGH_BINARY) + " --headless --quiet --online --fixed-dt 0.02 --prefs " +
                                  shellWord((dir / "prefs.sqlite").string()) + " --script " +
                                  shellWord((dir / "script.json").string()) + " " + args + " 2>/dev/null");
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<json> dumps;
        std::istringstream lines(r.out);
        // Dumps share the output with other text and are known by their opening brace. A dump must
        // fit on one line, as each line is parsed alone and json::parse throws on a broken one.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{", 0) == 0) dumps.push_back(json::parse(line));
        // Keeps the output from the last "result:" on. Without one the whole output is kept, so a
        // failed check can still print what the program said.
        result = r.out.substr(r.out.rfind("result:") == std::string::npos ? 0 : r.out.rfind("result:"));
        return dumps;
    }
    static bool said(const json& dump, const std::string& line) {
        for (auto& l : dump["log"])
            if (l == line) return true;
        return false;
    }
    std::string result;
};

// Works on its own copy of the step: at(3, {{"click", p}}) gives {"click": p, "realtime": 3}.
json at(double realtime, json step) {
    step["realtime"] = realtime;
    return step;
}
json click(double realtime, const std::string& path) { return at(realtime, {{"click", path}}); }
json dump(double realtime, json what) { return at(realtime, {{"dump", what}}); }
}  // namespace

// From a fresh store: consent, a house video watched to the end in the main menu for 100
// gifts, then today's door of the Advent calendar.
TEST_F(ScriptedRun, TheMenuGivesGiftsForAVideoAndForTodaysDoor) {
    const std::string menu = "Menu Canvas/Main Menu/", panel = "Menu Canvas/Daily Reward/Box/";
    // The video starts at 3.2 and asks for 15 seconds, so it ends near 18.2 and the dump at 19
    // finds its reward. The alert is closed before the daily reward is opened. The run's own date
    // makes door 5 today's door.
    auto dumps = run("--scene 0 --date 2024-12-05 --seconds 30",
                     {click(3, "Menu Canvas/Privacy Panel/Box/Accept Button"),
                      dump(3.1, {{"texts", {"Menu Canvas/Gift Balance/Amount"}}}),
                      click(3.2, menu + "Free Gifts Button"),
                      dump(4, {{"texts", {"Ad Screen/Countdown", "Ad Screen/Caption/Text"}}}),
                      dump(19, {{"texts", {"Menu Canvas/Gift Balance/Amount", "Alert Dialog/Box/Title"}},
                                {"active", {"Ad Screen"}}, {"prefs", {"CoinWallet.balance"}}}),
                      click(19.2, "Alert Dialog/Box/OK Button"),
                      click(19.4, menu + "Daily Reward Button"),
                      click(19.6, panel + "Claim Button"),
                      dump(20, {{"texts", {"Menu Canvas/Gift Balance/Amount", panel + "Status"}},
                                {"active", {panel + "Grid/Door 5/Claimed"}}})});
    // Fatal, because the checks below index the dumps by number.
    ASSERT_EQ(dumps.size(), 4u) << result;
    EXPECT_EQ(dumps[0]["texts"]["Menu Canvas/Gift Balance/Amount"], "0");
    // Only 0.8 seconds have passed, so 14.2 remain and the countdown shows them rounded up.
    EXPECT_EQ(dumps[1]["texts"]["Ad Screen/Countdown"], "Reward in 15 s");
    EXPECT_EQ(dumps[1]["texts"]["Ad Screen/Caption/Text"], "SLEIGH RUN");
    EXPECT_EQ(dumps[2]["texts"]["Menu Canvas/Gift Balance/Amount"], "100");
    EXPECT_EQ(dumps[2]["texts"]["Alert Dialog/Box/Title"], "Gifts Rewarded");
    EXPECT_EQ(dumps[2]["prefs"]["CoinWallet.balance"], 100);
    // The ad's screen is removed when it ends, and a path without an object has no entry. An
    // object that exists but is switched off would be listed as false.
    EXPECT_TRUE(dumps[2]["active"].empty()) << "the video is over";
    EXPECT_TRUE(said(dumps[2], R"(Alert: "Gifts Rewarded" "You have rewarded 100 Gifts. Enjoy! ")"));
    EXPECT_EQ(dumps[3]["texts"]["Menu Canvas/Gift Balance/Amount"], "130") << "door 5 holds 30 gifts";
    EXPECT_EQ(dumps[3]["texts"][panel + "Status"], "Come back tomorrow for the next gift");
    EXPECT_EQ(dumps[3]["active"][panel + "Grid/Door 5/Claimed"], true);
}

// Time runs out in level 1: a video watched to the end gives a minute to drive on; the next
// time, a skipped one loses the mission.
TEST_F(ScriptedRun, MoreTimeForAWatchedVideoAndTheMissionLostForASkippedOne) {
    const std::string dialog = "Canvas/TimeFinishedDialogueBox";
    // The run starts in the mission with a fresh store, so consent is written at 0; without it no
    // ad would load. The first video runs from 119.6 to about 134.6 and sets the clock to 60,
    // whose first second goes at once. That gives 0:59 at 135, 0:49 at 145 and zero just before
    // 194, when the dialog is back. The second video is closed by hand within about three seconds,
    // too early for a reward.
    auto dumps = run("--scene 2 --level 1 --seconds 220",
                     {at(0, {{"pref", {{"key", "privacypolicy"}, {"int", 1}}}}),
                      dump(119.5, {{"active", {dialog}}, {"texts", {"Canvas/TimerPanel/Timer"}}}),
                      click(119.6, dialog + "/Panel/MoreTimeButton"),
                      dump(120, {{"texts", {"Ad Screen/Countdown"}}}),
                      dump(135, {{"active", {dialog, "Canvas/SleighUi"}}, {"texts", {"Canvas/TimerPanel/Timer"}}}),
                      at(135.1, {{"press", "Canvas/SleighUi/Gas"}}),
                      dump(145, {{"texts", {"Canvas/TimerPanel/Timer"}}}),
                      at(145.1, {{"release", "Canvas/SleighUi/Gas"}}),
                      dump(194, {{"active", {dialog}}}),
                      click(194.1, dialog + "/Panel/MoreTimeButton"),
                      click(197, "Ad Screen/Close Button"),
                      click(197.2, "Ad Screen/Confirm/Box/Close Button"),
                      dump(198, {{"active", {"Canvas/GameoverDia"}}, {"texts", {"Alert Dialog/Box/Title", "Alert Dialog/Box/Message"}}})});
    ASSERT_EQ(dumps.size(), 6u) << result;
    EXPECT_EQ(dumps[0]["active"][dialog], true);
    EXPECT_EQ(dumps[0]["texts"]["Canvas/TimerPanel/Timer"], "0:00");
    // The game stands still here, but the steps are timed in real time, so the tap on the dialog
    // still comes.
    EXPECT_EQ(dumps[0]["timeScale"], 0.0);
    EXPECT_EQ(dumps[1]["texts"]["Ad Screen/Countdown"], "Reward in 15 s") << "it plays at a time scale of 0";
    EXPECT_EQ(dumps[2]["active"][dialog], false);
    EXPECT_EQ(dumps[2]["active"]["Canvas/SleighUi"], true);
    EXPECT_EQ(dumps[2]["timeScale"], 1.0);
    EXPECT_EQ(dumps[2]["texts"]["Canvas/TimerPanel/Timer"], "0:59");
    EXPECT_EQ(dumps[3]["texts"]["Canvas/TimerPanel/Timer"], "0:49") << "driving on, one countdown";
    EXPECT_EQ(dumps[4]["active"][dialog], true) << "out of time again";
    EXPECT_EQ(dumps[5]["active"]["Canvas/GameoverDia"], true);
    EXPECT_EQ(dumps[5]["texts"]["Alert Dialog/Box/Title"], " Ad skipped");
    EXPECT_EQ(dumps[5]["texts"]["Alert Dialog/Box/Message"], "No Time is rewarded. Please Watch complete ad");
    // The program's own closing line has to agree with the dialog on screen.
    EXPECT_NE(result.find("result: failed"), std::string::npos) << result;
}

// Outcomes decided without waiting; unknown settings are refused.
TEST_F(ScriptedRun, TheAdSettingsDecideOutcomesWithoutWaiting) {
    // An empty house sends the first request to the cards, and next=complete ends that ad without
    // its wait: the card is seen at 0.51 and the gifts are there by 1. The cards are then emptied
    // and the reward's alert closed, so that the request at 1.3 finds no ad and the title read at
    // 1.5 belongs to the new alert.
    auto dumps = run("--scene 1 --ads house=none,next=complete --seconds 3",
                     {at(0, {{"pref", {{"key", "privacypolicy"}, {"int", 1}}}}),
                      click(0.5, "Menu Canvas/Main Menu/Free Gifts Button"),
                      dump(0.51, {{"texts", {"Ad Screen/Stage/Card/Title"}}}),
                      dump(1, {{"texts", {"Menu Canvas/Gift Balance/Amount"}}}),
                      at(1.1, {{"ads", {{"cards", "none"}}}}),
                      click(1.2, "Alert Dialog/Box/OK Button"),
                      click(1.3, "Menu Canvas/Main Menu/Free Gifts Button"),
                      dump(1.5, {{"texts", {"Alert Dialog/Box/Title"}}})});
    ASSERT_EQ(dumps.size(), 3u) << result;
    EXPECT_EQ(dumps[0]["texts"]["Ad Screen/Stage/Card/Title"], "A door a day") << "the house has none: a card";
    EXPECT_EQ(dumps[1]["texts"]["Menu Canvas/Gift Balance/Amount"], "100");
    EXPECT_EQ(dumps[2]["texts"]["Alert Dialog/Box/Title"], "No Ad Available");

    // One bad setting a run: an unknown fill, an unknown outcome, a missing network name, an
    // unknown network, a day February lacks, and two switches that contradict each other. Each
    // must end the program with status 2.
    for (const char* bad : {"--ads house=maybe", "--ads next=later", "--ads =ready", "--ads nowhere=ready", "--date 2024-02-30",
                            "--online --offline"}) {
        // The error stream is joined to the output here, so a failed check prints the program's
        // complaint.
        ProgramRun r = runProgram(std::string(SLEIGH_BINARY) + " --headless --quiet --frames 1 --prefs :memory: " + bad + " 2>&1");
        EXPECT_EQ(r.status, 2) << bad << ": " << r.out;
    }
    // An ads step in a script is held to the same rule as the command line: "sometimes" is not a
    // fill, and the program ends with 2.
    std::ofstream(dir / "bad.json") << R"({"steps": [{"frame": 1, "ads": {"house": "sometimes"}}]})";
    EXPECT_EQ(runProgram(std::string(SLEIGH_BINARY) + " --headless --quiet --frames 1 --prefs :memory: --script " +
                         shellWord((dir / "bad.json").string()) + " 2>/dev/null")
                  .status,
              2);
}
