#pragma once
#include <string>

// The player's gift balance. It lives in the preference store under its own key, so it
// survives scene loads and restarts; every change is saved at once so no gift is lost to a
// crash. A fresh installation starts at 0.
namespace CoinWallet {

inline constexpr const char* kBalanceKey = "CoinWallet.balance";

int Balance();
// Adds `amount` (ignored unless positive); the balance stops at the largest int.
void Add(int amount);
// Takes `amount` away; false (and nothing taken) when the balance is short or the amount negative.
bool Remove(int amount);

}  // namespace CoinWallet
