#include "platform/wallet/CoinWallet.h"

#include <limits>

#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace CoinWallet {
namespace {
PrefStore& store() { return Engine::current().prefs(); }

// Saved as an addition, not a total, so that another copy of the game playing on the same
// saved game at the same time loses none of its gifts (nor spends ours).
void change(int amount) {
    store().AddInt(kBalanceKey, amount, 0, std::numeric_limits<int>::max());
    store().Save();
}
}  // namespace

int Balance() {
    int stored = store().GetInt(kBalanceKey, 0);
    return stored < 0 ? 0 : stored;  // a damaged negative value counts as empty
}

void Add(int amount) {
    if (amount > 0) change(amount);
}

bool Remove(int amount) {
    if (amount < 0 || amount > Balance()) return false;
    if (amount > 0) change(-amount);
    return true;
}

}  // namespace CoinWallet
