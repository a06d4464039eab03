/*
 * Checks that unlocking a model either charges its price and stores a mark, or changes nothing.
 * Results are read through the component, the wallet balance and the preference store, which holds
 * the mark under the model's characterName. Each test creates its TestEngine before it touches the
 * wallet or a record.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestFiles.h"
#include "platform/unlock/UnlockableCharacter.h"
#include "platform/wallet/CoinWallet.h"
#include "support/TestEngine.h"

namespace {
UnlockableCharacter& record(TestEngine& t, int price, bool free) {
    auto* r = t.engine.CreateObject("model").AddComponent<UnlockableCharacter>();
    r->characterName = "Sleigh Test";
    r->price = price;
    r->isFree = free;
    return *r;
}
}  // namespace

TEST(UnlockableCharacter, FreeAndMarkedModelsSucceedWithoutChange) {
    TestEngine t;
    CoinWallet::Add(500);
    auto& free = record(t, 300, true);
    EXPECT_TRUE(free.isUnlocked());
    EXPECT_TRUE(free.Unlock());
    EXPECT_FALSE(t.engine.prefs().HasKey("Sleigh Test"));
    EXPECT_EQ(CoinWallet::Balance(), 500);

    // Both records share one characterName and so one key. The free unlock stored nothing there,
    // so the mark is set by hand; a wrongful charge would show as 200 instead of 500.
    auto& marked = record(t, 300, false);
    t.engine.prefs().SetInt("Sleigh Test", 1);
    EXPECT_TRUE(marked.Unlock());
    EXPECT_EQ(CoinWallet::Balance(), 500);
}

TEST(UnlockableCharacter, ShortBalanceFailsWithoutChange) {
    TestEngine t;
    CoinWallet::Add(299);
    auto& r = record(t, 300, false);
    EXPECT_FALSE(r.Unlock());
    EXPECT_FALSE(r.isUnlocked());
    EXPECT_FALSE(t.engine.prefs().HasKey("Sleigh Test"));
    EXPECT_EQ(CoinWallet::Balance(), 299);
}

TEST(UnlockableCharacter, UnlockSpendsThePriceAndSavesTheMarkAtOnce) {
    PrefTestDir dir;
    std::string file = dir.file();
    {
        TestEngine t(file);
        CoinWallet::Add(300);
        auto& r = record(t, 300, false);
        EXPECT_TRUE(r.Unlock());
        EXPECT_TRUE(r.isUnlocked());
        EXPECT_EQ(CoinWallet::Balance(), 0);
        // A second store opened on the same file while the engine still runs sees only what is
        // already on disk, so a mark saved at shutdown would not pass.
        PrefStore onDisk(file);
        EXPECT_EQ(onDisk.GetInt("Sleigh Test", 0), 1);
        EXPECT_EQ(onDisk.GetInt(CoinWallet::kBalanceKey, -1), 0);
    }
}

TEST(UnlockableCharacter, MarksOtherThanOneDoNotCount) {
    TestEngine t;
    auto& r = record(t, 10, false);
    t.engine.prefs().SetInt("Sleigh Test", 2);
    EXPECT_FALSE(r.isUnlocked());
}
