// Power cuts, not only killed processes: writes the disk had not synced yet are lost too.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "PowerLossVfs.h"
#include "PrefTestFiles.h"
#include "platform/prefs/PrefStore.h"
#include "platform/base/Log.h"

namespace {

constexpr int kKeys = 12;

std::string counterKey(int i) { return "counter " + std::to_string(i); }
std::string noteKey(int i) { return "note " + std::to_string(i); }
// Half a kilobyte per note spreads a save over several pages, so a cut can fall between them.
std::string note(int n) { return std::to_string(n) + std::string(500, '*'); }

void saveRound(PrefStore& store, int n) {
    for (int i = 0; i < kKeys; ++i) {
        store.SetInt(counterKey(i), n);
        store.SetString(noteKey(i), note(n));
    }
    store.AddInt("CoinWallet.balance", 1);
    store.Retry();
}

// The store as it comes back after the cut: whole, and holding one save throughout.
int recovered(const std::string& path) {
    Log::clear();
    PrefStore store(path);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
    const int saved = store.GetInt(counterKey(0), -1);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(store.GetInt(counterKey(i), -1), saved) << "torn store";
        EXPECT_EQ(store.GetString(noteKey(i)), note(saved)) << "torn store";
    }
    EXPECT_EQ(store.GetInt("CoinWallet.balance", -1), saved + 1) << "one gift a save, saved with it";
    return saved;
}

TEST(PrefStorePowerLoss, ACutAtAnyPointLosesNoAcknowledgedSaveAndTearsNothing) {
    PrefTestDir dir;
    const std::string path = dir.file();
    for (bool keepSome : {false, true}) {
        SCOPED_TRACE(keepSome ? "some unsynced writes reached the disk" : "every unsynced write lost");
        PowerLossVfs vfs;
        {
            PrefStore store(path);
            saveRound(store, 0);
            ASSERT_FALSE(store.HasUnsavedChanges());
        }
        vfs.syncAll();
        std::mt19937 rng(keepSome ? 1612 : 16);
        std::uniform_int_distribution<int> cutAfter(1, 120);
        int saved = 0, cutsMidSave = 0;
        // One store file through 150 cuts, each opening what the last one left, hot journal and all.
        for (int round = 0; round < 150; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            int acknowledged = saved;
            vfs.failAfter(cutAfter(rng));
            {
                PrefStore store(path);
                for (int n = saved + 1; !vfs.powerLost(); ++n) {
                    saveRound(store, n);
                    if (!store.HasUnsavedChanges()) acknowledged = n;
                    else cutsMidSave += vfs.powerLost();
                }
            }
            vfs.powerCycle(rng, keepSome);
            saved = recovered(path);
            ASSERT_GE(saved, acknowledged) << "an acknowledged save was lost";
            ASSERT_LE(saved, acknowledged + 1) << "more than the save under way";
        }
        EXPECT_GT(cutsMidSave, 100) << "most cuts should fall inside a save";
        std::printf("power cuts inside a save: %d of 150; last save %d\n", cutsMidSave, saved);
    }
}

}  // namespace
