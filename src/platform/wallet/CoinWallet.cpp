#include "platform/wallet/CoinWallet.h"

#include <limits>

#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace CoinWallet {
namespace {
PrefStore& store() { return Engine::current().prefs(); }

void write(int balance) {
    store().SetInt(kBalanceKey, balance);
    store().Save();
}
}  // namespace

int Balance() {
    int stored = store().GetInt(kBalanceKey, 0);
    return stored < 0 ? 0 : stored;  // a damaged negative value counts as empty
}

void Add(int amount) {
    if (amount <= 0) return;
    int balance = Balance();
    int room = std::numeric_limits<int>::max() - balance;
    write(amount > room ? std::numeric_limits<int>::max() : balance + amount);
}

bool Remove(int amount) {
    if (amount < 0) return false;
    int balance = Balance();
    if (amount > balance) return false;
    if (amount > 0) write(balance - amount);
    return true;
}

}  // namespace CoinWallet
