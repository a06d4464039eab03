#include "mission/LevelBests.h"

#include <algorithm>
#include <cmath>

#include "mission/MissionRecord.h"
#include "platform/prefs/PrefStore.h"

namespace {
// The better of the stored best and `now` goes back into the store; true when `now` beat a
// best there was.
bool keepBest(PrefStore& store, const std::string& key, int now, int& best) {
    bool had = store.HasKey(key);
    int before = store.GetInt(key, now);
    best = std::max(before, now);
    store.SetInt(key, best);
    return had && now > before;
}
}  // namespace

int SecondsLeft(const MissionRecord& record) { return int(std::floor(std::max(0.0f, record.timeLeft))); }

LevelBests KeepLevelBests(PrefStore& store, const MissionRecord& record) {
    LevelBests bests{record.gifts, SecondsLeft(record), false};
    bests.better |= keepBest(store, "BestGifts" + record.level, record.gifts, bests.gifts);
    bests.better |= keepBest(store, "BestTimeLeft" + record.level, SecondsLeft(record), bests.secondsLeft);
    store.Save();
    return bests;
}
