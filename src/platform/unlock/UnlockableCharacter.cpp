/*
 * Reads from the preference store whether a character is owned, buys it with coins from the wallet
 * and lists its fields by name.
 */
#include "platform/unlock/UnlockableCharacter.h"

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/wallet/CoinWallet.h"

bool UnlockableCharacter::isUnlocked() const {
    return isFree || Engine::current().prefs().GetInt(characterName, 0) == 1;
}

bool UnlockableCharacter::Unlock() {
    if (isUnlocked()) return true;
    // Payment comes before the mark, so a refused one returns with nothing written.
    if (!CoinWallet::Remove(price)) return false;
    PrefStore& prefs = Engine::current().prefs();
    prefs.SetInt(characterName, 1);
    prefs.Save();
    return true;
}

void UnlockableCharacter::fields(Fields& f) {
    f("characterSequenceNumber", characterSequenceNumber)("characterName", characterName)("price", price)(
        "isFree", isFree)("stats", stats);
}
