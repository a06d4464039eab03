// Where the game finds its content, and what it says when there is none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/BuildInfo.h"
#include "app/ContentFolder.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Returns the first line that is a JSON object mentioning a dump, passing over the rest of the
// output. Without one the result is null, and looking up a text in it gives another null, so the
// caller's comparison fails instead of crashing.
json firstDump(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind('{', 0) == 0 && line.find("\"dump\"") != std::string::npos) return json::parse(line);
    return nullptr;
}

struct ContentFolderTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("sleigh-content-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // A folder that passes for content: it has the start scene.
    fs::path content(const fs::path& at) {
        fs::create_directories(at / "scenes");
        std::ofstream(at / "scenes" / "0.json") << "{}";
        return at;
    }
};
}  // namespace

TEST_F(ContentFolderTest, SearchOrderAndWhatEachPlaceLacks) {
    fs::path option = content(dir / "option"), env = content(dir / "env"), source = content(dir / "source");
    // The installed content is found relative to the program: from usr/bin, up one level and down
    // into share/sleigh-run/content.
    fs::path installed = content(dir / "usr" / "share" / "sleigh-run" / "content");
    fs::create_directories(dir / "usr" / "bin");
    // A program folder with no share folder next to it, for the cases where the search has to go
    // on past the installed place.
    fs::create_directories(dir / "bare" / "bin");
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "plain") << "not a folder";
    const fs::path bin = dir / "usr" / "bin", bareBin = dir / "bare" / "bin";

    struct Case {
        const char* what;
        // The places in the order they are tried: the option, the environment, the program's
        // folder, the source tree.
        ContentSearch search;
        fs::path found;           // empty: an error is expected
        std::vector<std::string> error;  // pieces the error names
    };
    // The first four cases take away one place at a time, so each next one gets its turn. In the
    // cases of a bad option or environment the later places are all good, so a search that went on
    // would return a folder instead of the error.
    const Case cases[] = {
        {"the option wins", {option.string(), env.string(), bin, source}, option, {}},
        {"then the environment", {"", env.string(), bin, source}, env, {}},
        {"then beside the program", {"", "", bin, source}, installed, {}},
        {"then the source tree", {"", "", bareBin, source}, source, {}},
        {"a bad option is not passed over",
         {(dir / "missing").string(), env.string(), bin, source},
         {},
         {(dir / "missing").string() + " (--content): no such folder"}},
        {"nor a bad environment",
         {"", (dir / "empty").string(), bin, source},
         {},
         {(dir / "empty").string() + " (SLEIGH_RUN_CONTENT): holds no scenes/0.json"}},
        {"a file is no folder", {(dir / "plain").string(), "", bin, {}}, {}, {"(--content): not a folder"}},
        {"every place looked in is named",
         {"", "", bareBin, dir / "gone"},
         {},
         {(dir / "bare" / "share" / "sleigh-run" / "content").string() + " (beside the program): no such folder; ",
          (dir / "gone").string() + " (the source tree): no such folder"}},
    };
    for (const Case& c : cases) {
        ContentFolder found = findContent(c.search);
        EXPECT_EQ(found.folder, c.found) << c.what;
        // An error must be present exactly when one is expected; a folder and an error never come
        // together.
        EXPECT_EQ(found.error.empty(), c.error.empty()) << c.what << ": " << found.error;
        for (const std::string& piece : c.error) EXPECT_NE(found.error.find(piece), std::string::npos) << c.what << ": " << found.error;
        EXPECT_EQ(found.error.find('\n'), std::string::npos) << "one line";
    }

    // A relative folder is taken from where the program was started.
    fs::path here = fs::current_path();
    // The working directory belongs to the whole process, so it is put back before TearDown
    // deletes this folder and before other tests run.
    fs::current_path(dir);
    EXPECT_EQ(findContent({"option", "", {}, {}}).folder, option);
    fs::current_path(here);
}

TEST_F(ContentFolderTest, TheGameLoadsTheCopyItIsPointedAt) {
    // A copy of the real content whose main menu says where it came from.
    fs::path copy = dir / "copy";
    fs::copy(SLEIGH_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::string menu = readFile(copy / "scenes" / "1.json");
    // The quotes are part of the search, which makes the text 12 characters long, the count
    // replaced below. The assertion stops the test if the menu's title has changed.
    size_t title = menu.find("\"SLEIGH RUN\"");
    ASSERT_NE(title, std::string::npos);
    menu.replace(title, 12, "\"FROM THE COPY\"");
    std::ofstream(copy / "scenes" / "1.json") << menu;
    std::ofstream(dir / "script.json") << json{{"steps", {{{"frame", 2}, {"dump", {{"texts", {"Menu Canvas/Main Menu/Title"}}}}}}}}.dump();

    struct Way {
        std::string before, after;  // around the program on the command line
    };
    const std::string folder = shellWord(copy.string());
    // The same copy is named once by the option and once by the environment variable, and both
    // must lead to the same menu.
    for (const Way& way : {Way{"", " --content " + folder}, Way{"env SLEIGH_RUN_CONTENT=" + folder + " ", ""}}) {
        // The dump goes to stdout and the log to stderr, so the log is sent to a file and the two
        // can be checked separately.
        ProgramRun run = runProgram(way.before + SLEIGH_BINARY + " --headless --scene 1 --frames 3 --prefs " +
                                    shellWord((dir / "prefs.sqlite").string()) + " --script " +
                                    shellWord((dir / "script.json").string()) + way.after + " 2>" +
                                    shellWord((dir / "log.txt").string()));
        const std::string how = way.before + way.after;
        ASSERT_EQ(run.status, 0) << how << "\n" << readFile(dir / "log.txt");
        EXPECT_EQ(firstDump(run.out)["texts"]["Menu Canvas/Main Menu/Title"], "FROM THE COPY") << how;
        EXPECT_NE(readFile(dir / "log.txt").find("Content: " + copy.string() + "\n"), std::string::npos) << how;
    }
}

TEST_F(ContentFolderTest, NoContentIsOneErrorAndStatusOne) {
    std::string missing = (dir / "nowhere").string();
    ProgramRun run = runProgram(std::string(SLEIGH_BINARY) + " --headless --frames 1 --content " + shellWord(missing) + " 2>&1");
    EXPECT_EQ(run.status, 1);
    std::string expected = "sleigh-run: cannot find the game's content. Looked in " + missing +
                           " (--content): no such folder. Point --content or SLEIGH_RUN_CONTENT at a content folder.\n";
    // Compares the entire output, so any further line, such as a second error or a warning, fails
    // the test.
    EXPECT_EQ(run.out, BuildInfo::title() + "\n" + expected) << "the version line, then the error alone";
}

TEST_F(ContentFolderTest, VersionIsTheTitleTheLogStartsWith) {
    // Accepts a three-part version followed by seven hex digits, with or without "-dirty", or by
    // "unknown", as in "Sleigh Run 1.2.3 (unknown)".
    EXPECT_TRUE(std::regex_match(BuildInfo::title(), std::regex(R"(Sleigh Run \d+\.\d+\.\d+ \(([0-9a-f]{7}(-dirty)?|unknown)\))")))
        << BuildInfo::title();
    ProgramRun version = runProgram(std::string(SLEIGH_BINARY) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, BuildInfo::title() + "\n");

    // The order of the redirections matters: stderr is first pointed at the pipe, and only then is
    // stdout thrown away. The other way round, both would be lost.
    ProgramRun run = runProgram(std::string(SLEIGH_BINARY) + " --headless --frames 1 --prefs " +
                                shellWord((dir / "prefs.sqlite").string()) + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), BuildInfo::title());
}
