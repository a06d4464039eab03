// The saved game while another program holds its file: a main menu start and a mission, played
// by the autopilot on the real content, with the store locked for part of the run or all of it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "app/Systems.h"
#include "mission/Autopilot.h"
#include "mission/MissionRecord.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestFiles.h"
#include "platform/wallet/CoinWallet.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/ui/ImmediatePanel.h"
#include "support/TestEngine.h"

namespace {
const char* kLocked = "Progress can't be saved: the save file is locked by another program";

// Holds the whole file, readers too, as a program in the middle of its own transaction does.
class FileHolder {
public:
    explicit FileHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~FileHolder() { sqlite3_close(db_); }
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

bool noticeShown() {
    const auto& calls = ImmediatePanel::calls();
    return std::any_of(calls.begin(), calls.end(),
                       [](const ImmediatePanel::Call& c) { return c.kind == "Notice" && c.text == kLocked; });
}

struct SavedGame : ::testing::Test {
    PrefTestDir dir;

    void SetUp() override {
        PrefStore store(dir.file());
        store.SetInt(CoinWallet::kBalanceKey, 5000);
        store.SetInt(RatePopup::startsKey, 7);
        store.SetInt("privacypolicy", 1);
        store.SetInt("CurrentDeerCharacterIndex", 2);
        store.SetInt("CurrentCharacterIndex", 1);
        store.SetInt("Reindeer 2", 1);  // an unlocked mark
        store.Save();
    }
    void TearDown() override {
        AudioListener::setPause(false);  // the mission ends paused
    }

    // The main menu's start, then level 1 driven to its end. `during` runs before every frame
    // with the frame's number; returns the gifts picked up.
    template <class During>
    int play(During during) {
        // Not a TestEngine: its log is cleared after the store has opened, and the line about
        // the locked file is part of what is checked.
        Engine engine(TestEngine::config());
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, dir.file());
        registerGameComponents(engine);
        addSystems(engine);
        addAutopilot(engine);
        MissionRecord::begin("");  // not the last test's mission
        Time::setTimeScale(1);
        int frame = 0;
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                during(engine, frame++);
                engine.Frame(0.02);
            }
        };
        engine.LoadScene(1);
        step(10);
        engine.LoadScene(2);
        for (int i = 0; i < 100 * 50 && !MissionRecord::current().delivered; ++i) step(1);
        step(10);
        EXPECT_TRUE(MissionRecord::current().delivered) << MissionResultLine();
        engine.prefs().Retry();  // as the game does when it quits
        return MissionRecord::current().gifts;
    }
};
}  // namespace

TEST_F(SavedGame, ALockForPartOfTheRunKeepsTheStoredValuesAndAddsTheRunsOwn) {
    auto holder = std::make_unique<FileHolder>(dir.file());
    ASSERT_TRUE(holder->held());
    int shownFrames = 0;
    int gifts = play([&](Engine& engine, int frame) {
        shownFrames += noticeShown();
        if (frame == 300) holder.reset();  // the other program lets go, mid-mission
        if (frame == 302 && noticeShown()) ImmediatePanel::queueButton(0);  // the player presses "Retry"
        if (frame == 304) {
            EXPECT_FALSE(engine.prefs().problem()) << "the retry found the file free";
        }
    });
    EXPECT_GT(gifts, 0);
    EXPECT_GE(shownFrames, 290) << "the notice stays up until the player answers it";
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) { return l.rfind("prefs: could not", 0) == 0; }),
              1);

    PrefStore saved(dir.file());
    EXPECT_EQ(saved.GetInt(CoinWallet::kBalanceKey), 5000 + gifts);
    EXPECT_EQ(saved.GetInt(RatePopup::startsKey), 8);
    EXPECT_EQ(saved.GetInt("privacypolicy"), 1);
    EXPECT_EQ(saved.GetInt("CurrentDeerCharacterIndex"), 2);
    EXPECT_EQ(saved.GetInt("CurrentCharacterIndex"), 1);
    EXPECT_EQ(saved.GetInt("Reindeer 2"), 1);
}

TEST_F(SavedGame, ALockForTheWholeRunWritesNothingAndTellsThePlayerOnce) {
    const std::string before = readBytes(dir.file());
    FileHolder holder(dir.file());
    ASSERT_TRUE(holder.held());
    int shownFrames = 0, shownAfterOk = 0;
    play([&](Engine&, int frame) {
        bool shown = noticeShown();
        shownFrames += shown;
        if (frame > 22) shownAfterOk += shown;
        if (frame == 20) ImmediatePanel::queueButton(1);  // "OK": play on without saving
    });
    EXPECT_GE(shownFrames, 15);
    EXPECT_EQ(shownAfterOk, 0) << "answered once, not shown again";
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) { return l.rfind("prefs: could not", 0) == 0; }),
              1);
    EXPECT_EQ(readBytes(dir.file()), before) << "no defaults written over the saved game";
}
