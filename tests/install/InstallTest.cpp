// `make install` into a throw-away folder: the tree a desktop expects, files its validators
// pass, and a game that runs from there with the source tree out of reach.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {
// One install for the whole suite, as the package lays it out: DESTDIR with the prefix /usr.
struct InstallTest : ::testing::Test {
    static inline fs::path root;  // the DESTDIR
    static inline fs::path usr;
    static inline std::string installLog;

    // Runs once before the first test, as installing for each test would be slow. A failure here
    // is only stored; SetUp() reports it in each test.
    static void SetUpTestSuite() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("sleigh-install-" + std::to_string(::getpid()));
        usr = root / "usr";
        fs::remove_all(root);
        // DESTDIR is put in front of the prefix, so the files land in root/usr while the install
        // itself still believes in /usr. Error output is merged in so that a failure can show its
        // cause.
        ProgramRun install = runProgram("DESTDIR=" + shellWord(root.string()) + " " + shellWord(SLEIGH_CMAKE) + " --install " +
                                        shellWord(SLEIGH_BUILD_DIR) + " --prefix /usr 2>&1");
        installLog = install.status == 0 ? "" : install.out;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    // A fatal failure in SetUp() keeps the test body from running, so no test reports missing
    // files on top of a failed install.
    void SetUp() override { ASSERT_EQ(installLog, "") << "cmake --install failed"; }

    static fs::path data(const std::string& rel) { return usr / "share" / rel; }
};
}  // namespace

TEST_F(InstallTest, LaysOutADesktopGame) {
    const std::string id = SLEIGH_APP_ID;
    for (const fs::path& file :
         {usr / "bin" / "sleigh-run", data("sleigh-run/content/scenes/0.json"), data("sleigh-run/content/Levels/1.json"),
          data("applications/" + id + ".desktop"), data("metainfo/" + id + ".metainfo.xml"),
          data("icons/hicolor/scalable/apps/sleigh-run.svg"), data("man/man6/sleigh-run.6.gz"),
          data("doc/sleigh-run/README.md")})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    // The execute bit for others matters because an installed game is started by users who neither
    // own the file nor share its group.
    EXPECT_TRUE((fs::status(usr / "bin" / "sleigh-run").permissions() & fs::perms::others_exec) != fs::perms::none);
    EXPECT_FALSE(fs::exists(data("sleigh-run/content/Test"))) << "the engine tests' scenes stay behind";

    for (int size : {48, 128, 256}) {
        std::string png = data("icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/sleigh-run.png");
        int w = 0, h = 0, channels = 0;
        // stbi_info reads only the image header, which is enough for size and channel count.
        ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &channels)) << png;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        EXPECT_EQ(channels, 4) << "the rounded corners are see-through";
    }
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidators) {
    const std::string id = SLEIGH_APP_ID;
    ProgramRun desktop = runProgram("desktop-file-validate " + shellWord(data("applications/" + id + ".desktop")) + " 2>&1");
    EXPECT_EQ(desktop.status, 0) << desktop.out;
    // The validator can print warnings and still exit with 0, so its output has to be empty too.
    EXPECT_EQ(desktop.out, "");
    // Without --no-net the validator would look up the links in the file, and the result would
    // depend on the network.
    ProgramRun metainfo = runProgram("appstreamcli validate --no-net " + shellWord(data("metainfo/" + id + ".metainfo.xml")) + " 2>&1");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out;

    // A build that says where the screenshots are published lists every one of them, and still validates.
    fs::path withShots = root / "with-screenshots.metainfo.xml";
    // The -D definitions must come before -P, or the script does not see them.
    ProgramRun write = runProgram(shellWord(SLEIGH_CMAKE) + " -DTEMPLATE=" + shellWord(SLEIGH_METAINFO_TEMPLATE) +
                                  " -DOUTPUT=" + shellWord(withShots.string()) + " -DVERSION=" + SLEIGH_VERSION_STRING +
                                  " -DSCREENSHOT_URL=https://screenshots.test/sleigh-run/ -P " +
                                  shellWord(std::string(SLEIGH_SOURCE_DIR) + "/cmake/WriteMetainfo.cmake") + " 2>&1");
    ASSERT_EQ(write.status, 0) << write.out;
    ProgramRun shots = runProgram("appstreamcli validate --no-net " + shellWord(withShots.string()) + " 2>&1");
    EXPECT_EQ(shots.status, 0) << shots.out;
    std::string xml = readFile(withShots);
    // The group captures the bare file name, which the loop then looks up among the source
    // screenshots. It takes only lower-case letters and dashes before .png.
    std::regex image(R"(>https://screenshots\.test/sleigh-run/([a-z-]+\.png)</image>)");
    int listed = 0;
    for (auto m = std::sregex_iterator(xml.begin(), xml.end(), image); m != std::sregex_iterator(); ++m, ++listed) {
        fs::path shot = fs::path(SLEIGH_SOURCE_DIR) / "data" / "screenshots" / (*m)[1].str();
        int w = 0, h = 0, channels = 0;
        EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << shot;
        EXPECT_EQ(w, 1280) << shot;
        EXPECT_EQ(h, 720) << shot;
    }
    // If the pattern matched nothing, the loop above would check nothing and pass, so a minimum
    // count is required.
    EXPECT_GE(listed, 3);
    EXPECT_NE(xml.find("<release version=\"" SLEIGH_VERSION_STRING "\""), std::string::npos);
}

TEST_F(InstallTest, RunsFromTheInstallWithTheSourceTreeOutOfReach) {
    // Where the machine allows it, the source tree (and the build inside it) is hidden from the
    // game under an empty folder in a mount namespace of its own.
    std::string hide;
    // Tries a mount namespace on a harmless command first. In the prefix built from it, sh -c
    // takes the next word, the source folder, as $0 and the words after it, the game and its
    // arguments, as "$@". The mount must succeed before exec starts the game.
    if (runProgram("unshare --mount true 2>/dev/null").status == 0)
        hide = "unshare --mount sh -c 'mount -t tmpfs -o size=1m tmpfs \"$0\" && exec \"$@\"' " + shellWord(SLEIGH_SOURCE_DIR) + " ";
    else
        std::printf("note: cannot hide the source tree here (no mount namespace); the log shows which content loads\n");
    fs::path log = root / "run.log";
    // Starting in / keeps relative paths from finding the source content, and unsetting the
    // variable removes an override inherited from the developer's shell. The log and preferences
    // go under root, which the suite deletes at the end.
    ProgramRun run = runProgram("cd / && env -u SLEIGH_RUN_CONTENT " + hide + shellWord((usr / "bin" / "sleigh-run").string()) +
                                " --headless --scene 2 --level 1 --autopilot --prefs " +
                                shellWord((root / "prefs.sqlite").string()) + " 2>" + shellWord(log.string()));
    EXPECT_EQ(run.status, 0) << readFile(log);
    // The trailing space matters: without it, level 10 would match as well.
    EXPECT_NE(run.out.find("result: delivered level=1 "), std::string::npos) << run.out;
    std::string lines = readFile(log);
    // rfind with position 0 can match only at the very start, so this checks that the log begins
    // with the version line.
    EXPECT_EQ(lines.rfind("Sleigh Run " SLEIGH_VERSION_STRING " (", 0), 0u) << lines;
    EXPECT_NE(lines.find("Content: " + data("sleigh-run/content").string() + "\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("content error"), std::string::npos) << lines;
}

TEST_F(InstallTest, AProgramWithoutItsContentSaysWhereItLooked) {
    // The program alone, copied out of its tree: an installed program never reaches for the source tree.
    fs::path lonely = root / "lonely" / "bin";
    fs::create_directories(lonely);
    std::error_code linked;
    // A hard link saves copying the program. The error_code form reports failure instead of
    // throwing, so a file system that refuses links falls back to a copy.
    fs::create_hard_link(usr / "bin" / "sleigh-run", lonely / "sleigh-run", linked);
    if (linked) fs::copy_file(usr / "bin" / "sleigh-run", lonely / "sleigh-run");
    // The order of the redirections counts: error output goes to the captured stream first, then
    // normal output is dropped. The other way round, both would be dropped.
    ProgramRun run = runProgram("env -u SLEIGH_RUN_CONTENT " + shellWord((lonely / "sleigh-run").string()) +
                                " --headless --frames 1 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Looked in " + (root / "lonely" / "share" / "sleigh-run" / "content").string() +
                           " (beside the program): no such folder."),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("source tree"), std::string::npos) << run.out;
}
