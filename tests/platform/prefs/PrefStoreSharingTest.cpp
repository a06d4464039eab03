// Two copies of the game on one store, and a store another program holds for a while.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "PrefTestFiles.h"
#include "platform/prefs/PrefStore.h"
#include "platform/base/Log.h"

namespace {

// Another connection to the store file, as another program (or the sqlite3 tool) would hold.
class OtherConnection {
public:
    // The connection is opened here and kept until destruction, so a transaction begun with exec,
    // and the lock it takes, lasts across calls.
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    // Closing rolls back a transaction still open, which is how a test lets go of the lock without
    // a ROLLBACK.
    ~OtherConnection() { sqlite3_close(db_); }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// Counts lines, not occurrences: a line that holds the text twice still adds 1, because the
// comparison yields a bool.
int logCount(const std::string& part) {
    int n = 0;
    for (const auto& line : Log::lines()) n += line.find(part) != std::string::npos;
    return n;
}

TEST(PrefStoreSharing, AdditionsFromTwoStoresOnOneFileBothCount) {
    PrefTestDir dir;
    // Both stores are opened before either saves, so neither has loaded what the other is about to
    // write.
    PrefStore first(dir.file()), second(dir.file());
    first.AddInt("CoinWallet.balance", 5, 0, INT_MAX);
    first.Save();
    second.AddInt("CoinWallet.balance", 3, 0, INT_MAX);
    second.Save();
    EXPECT_EQ(second.GetInt("CoinWallet.balance"), 8) << "reads back what the file holds after its addition";
    // first last saved a balance of 5, but the file now holds 8. The addition is applied to the
    // file's value, 8 - 6 = 2; applied to the remembered 5 it would give -1 and be clamped to 0.
    first.AddInt("CoinWallet.balance", -6, 0, INT_MAX);
    first.Save();
    EXPECT_EQ(first.GetInt("CoinWallet.balance"), 2);
    EXPECT_EQ(PrefStore(dir.file()).GetInt("CoinWallet.balance"), 2);

    // Kept within its range in memory and in the file, from whatever the file held.
    ASSERT_EQ(OtherConnection(dir.file()).exec("UPDATE prefs SET value = -40 WHERE key = 'CoinWallet.balance'"),
              SQLITE_OK);
    // The stored -40 is first raised to the lower bound 0 and then gets the 1. Adding before
    // clamping would give -39 and end at 0, and trusting the remembered 2 would give 3.
    first.AddInt("CoinWallet.balance", 1, 0, INT_MAX);
    first.Save();
    EXPECT_EQ(first.GetInt("CoinWallet.balance"), 1) << "a damaged negative value counts as empty";
    first.SetInt("RatePopup.starts", INT_MAX - 1);
    first.AddInt("RatePopup.starts", 1, 0, INT_MAX);
    // The first addition reaches INT_MAX exactly; this one has no room left and must stay there
    // instead of overflowing.
    first.AddInt("RatePopup.starts", 1, 0, INT_MAX);
    EXPECT_EQ(first.GetInt("RatePopup.starts"), INT_MAX);
    first.Save();
    // second was opened before this key was written, so the upper bound has to hold against the
    // INT_MAX found in the file, not just against what the store remembers.
    second.AddInt("RatePopup.starts", 1, 0, INT_MAX);
    second.Save();
    EXPECT_EQ(PrefStore(dir.file()).GetInt("RatePopup.starts"), INT_MAX);
}

TEST(PrefStoreSharing, AStartingValueNeverReplacesAStoredOne) {
    PrefTestDir dir;
    PrefStore first(dir.file()), second(dir.file());
    second.SetInt("privacypolicy", 1);
    second.Save();
    first.SetIntIfAbsent("privacypolicy", 0);  // this store has not seen the key
    first.SetIntIfAbsent("LS", 0);
    first.Save();
    // The refused starting value gives way in memory as well: after the save, first reads the 1
    // from the file and not its own 0.
    EXPECT_EQ(first.GetInt("privacypolicy"), 1);
    PrefStore reopened(dir.file());
    EXPECT_EQ(reopened.GetInt("privacypolicy"), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(reopened.GetInt("LS", -1), 0);
}

// The child: adds one gift at a time, saving each, and writes a key of its own.
[[noreturn]] void collectGifts(const std::string& path, int copy, int gifts) {
    Log::setEcho(false);
    PrefStore store(path);
    for (int i = 1; i <= gifts; ++i) {
        store.AddInt("CoinWallet.balance", 1, 0, INT_MAX);
        // The last gift number goes under a key that the other copy never touches, so the parent
        // can check that the final save of each copy arrived, apart from the shared balance.
        store.SetInt("copy " + std::to_string(copy), i);
        store.Save();
    }
    // A save can fail while the other copy holds the lock, and its changes then stay pending.
    // Retry pushes out what is left, up to 100 times with 20 ms between tries, about two seconds
    // of waiting.
    for (int tries = 0; store.HasUnsavedChanges() && tries < 100; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        store.Retry();
    }
    // _exit runs no destructors or exit handlers, so the child does not delete the directory that
    // the parent still uses and does not go on to the remaining tests. The exit status is all it
    // reports.
    _exit(store.HasUnsavedChanges() ? 1 : 0);
}

TEST(PrefStoreSharing, TwoCopiesSavingAtOnceLoseNoGift) {
    PrefTestDir dir;
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process.
        PrefStore store(dir.file());
        store.SetInt("CoinWallet.balance", 1000);
        store.SetString("Skybox", "Day");
        store.Save();
    }
    constexpr int kGifts = 150;
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        // Only the child sees 0 here, and it never returns from the call. The parent goes on to
        // start the second copy while the first is saving.
        if (children[copy] == 0) collectGifts(dir.file(), copy, kGifts);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // WIFEXITED is false for a child killed by a signal; an exit status of 1 means changes
        // were still unsaved after the retries.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not save everything";
    }
    PrefStore store(dir.file());
    // 1000 + 2 * 150 = 1300. A copy that saved its balance as a plain value would overwrite gifts
    // the other had added.
    EXPECT_EQ(store.GetInt("CoinWallet.balance"), 1000 + 2 * kGifts);
    EXPECT_EQ(store.GetInt("copy 0"), kGifts);
    EXPECT_EQ(store.GetInt("copy 1"), kGifts);
    EXPECT_EQ(store.GetString("Skybox"), "Day") << "a key neither copy changed is left alone";
}

TEST(PrefStoreSharing, AFileLockedAtStartUpGetsOnlyThisRunsChangesOnTop) {
    PrefTestDir dir;
    {
        PrefStore store(dir.file());
        store.SetInt("CoinWallet.balance", 5000);
        store.SetInt("RatePopup.starts", 7);
        store.SetInt("privacypolicy", 1);
        store.SetInt("LS", 3);
        store.SetString("Skybox", "Day");
        store.Save();
    }
    for (bool releasedDuringTheRun : {true, false}) {
        SCOPED_TRACE(releasedDuringTheRun ? "locked for part of the run" : "locked for all of it");
        // Read again in each pass, since the first pass changes the file: the second starts from
        // 5016 gifts and 8 starts.
        const std::string before = readBytes(dir.file());
        Log::clear();
        // Held by pointer so that reset can close the connection, and so end its transaction, in
        // the middle of the run.
        auto other = std::make_unique<OtherConnection>(dir.file());
        ASSERT_EQ(other->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        {
            PrefStore store(dir.file());
            ASSERT_TRUE(store.problem());
            EXPECT_EQ(store.problem()->text, "Progress can't be saved: the save file is locked by another program");
            // What a run does on defaults: counts a start, collects gifts, writes starting values.
            store.AddInt("RatePopup.starts", 1, 0, INT_MAX);
            store.SetIntIfAbsent("privacypolicy", 0);
            store.SetIntIfAbsent("LS", 0);
            for (int gift = 0; gift < 16; ++gift) {
                store.AddInt("CoinWallet.balance", 1, 0, INT_MAX);
                store.Save();
                // Gifts 0 to 8, nine of them, are added under the lock and seven after it. The
                // total must come to 5000 + 16 whichever of the saves got through.
                if (gift == 8 && releasedDuringTheRun) other.reset();
            }
            store.SetString("Skybox", "Night");  // the player's own choice
            store.Retry();                        // as the game does when it quits
            EXPECT_EQ(store.HasUnsavedChanges(), !releasedDuringTheRun);
            if (releasedDuringTheRun) {
                EXPECT_EQ(store.GetInt("CoinWallet.balance"), 5016) << "the stored values came in under the run's";
                EXPECT_FALSE(store.problem());
            }
        }
        // In the fully locked pass the lock outlives the store, so even the store's destructor
        // could not write. In the other pass the pointer is already empty and this does nothing.
        other.reset();
        EXPECT_EQ(logCount("prefs: could not"), 1) << "one line for the whole run";
        PrefStore reopened(dir.file());
        if (!releasedDuringTheRun) {
            // reopened is already open at this point, so the comparison also shows that merely
            // opening the store leaves the bytes alone.
            EXPECT_EQ(readBytes(dir.file()), before) << "nothing written at all";
            continue;
        }
        EXPECT_EQ(reopened.GetInt("CoinWallet.balance"), 5016);
        // The addition lands on the stored 7. The two starting values of 0 below lose to the
        // stored 1 and 3, while the plain SetString replaces "Day".
        EXPECT_EQ(reopened.GetInt("RatePopup.starts"), 8);
        EXPECT_EQ(reopened.GetInt("privacypolicy"), 1);
        EXPECT_EQ(reopened.GetInt("LS"), 3);
        EXPECT_EQ(reopened.GetString("Skybox"), "Night");
    }
}

TEST(PrefStoreSharing, ValuesTheGameCannotReadAreLoggedOnceWithTheirKey) {
    PrefTestDir dir;
    { PrefStore(dir.file()).Save(); }
    {
        PrefStore store(dir.file());
        // One saved change makes sure that the prefs table exists for the raw INSERT below.
        store.SetInt("seed", 1);
        store.Save();
    }
    OtherConnection other(dir.file());
    // One blob, one integer too large for an int (2 to the power 40), and one ordinary int under a
    // key that the test reads as a string.
    ASSERT_EQ(other.exec("INSERT INTO prefs VALUES ('C', x'00ff'), ('LS', 1099511627776), ('Skybox', 5)"), SQLITE_OK);
    Log::clear();
    PrefStore store(dir.file());
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_FALSE(store.HasKey("LS"));
    EXPECT_EQ(store.GetString("Skybox", "Night"), "Night");
    // The repeated read must add no line: three unusable values give three lines in all.
    EXPECT_EQ(store.GetString("Skybox", "Night"), "Night");
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(logCount("ignored the stored value of \"C\" in " + dir.file() + ": a blob"), 1);
    EXPECT_EQ(logCount("ignored the stored value of \"LS\" in " + dir.file() + ": the integer 1099511627776 is out of range"), 1);
    EXPECT_EQ(logCount("prefs: \"Skybox\" holds an int, not a string: read as the default"), 1);
}

}  // namespace
