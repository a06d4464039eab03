/*
 * Checks the coin balance through the wallet's static calls and through the preference store
 * beneath them, each test building its own engine first because the balance lives in that engine's
 * store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/prefs/PrefStore.h"
#include "platform/wallet/CoinWallet.h"
#include "support/TestEngine.h"

TEST(CoinWallet, StartsEmptyAddsAndRefusesToGoShort) {
    TestEngine t;
    EXPECT_EQ(CoinWallet::Balance(), 0);
    CoinWallet::Add(3);
    CoinWallet::Add(2);
    EXPECT_EQ(CoinWallet::Balance(), 5);
    EXPECT_FALSE(CoinWallet::Remove(6));
    EXPECT_EQ(CoinWallet::Balance(), 5);
    EXPECT_TRUE(CoinWallet::Remove(5));
    EXPECT_EQ(CoinWallet::Balance(), 0);
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(t.engine.prefs().GetInt(CoinWallet::kBalanceKey, -1), 0);
}

TEST(CoinWallet, BadAmountsAndDamagedValuesChangeNothing) {
    TestEngine t;
    CoinWallet::Add(4);
    CoinWallet::Add(-10);
    CoinWallet::Add(0);
    EXPECT_FALSE(CoinWallet::Remove(-1)) << "a negative removal would be a hidden add";
    EXPECT_EQ(CoinWallet::Balance(), 4);

    CoinWallet::Add(INT_MAX);
    EXPECT_EQ(CoinWallet::Balance(), INT_MAX) << "stops at the top instead of wrapping";

    // Written past the wallet. The negative value reads as 0 and the next Add starts from there,
    // giving 1 and not -6.
    t.engine.prefs().SetInt(CoinWallet::kBalanceKey, -7);
    EXPECT_EQ(CoinWallet::Balance(), 0);
    CoinWallet::Add(1);
    EXPECT_EQ(CoinWallet::Balance(), 1);
}

TEST(CoinWallet, BalanceSurvivesARestartWithoutAnExplicitSave) {
    auto file = std::filesystem::temp_directory_path() / ("wallet-" + std::to_string(::getpid()) + ".sqlite");
    // A file left by an earlier run would add to the expected 7 - 2 = 5.
    std::filesystem::remove(file);
    {
        TestEngine t(file.string());
        CoinWallet::Add(7);
        EXPECT_TRUE(CoinWallet::Remove(2));
    }  // no Save(): the wallet saved each change itself
    {
        TestEngine t(file.string());
        EXPECT_EQ(CoinWallet::Balance(), 5);
    }
    std::filesystem::remove(file);
}
