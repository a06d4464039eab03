#pragma once
#include <string>

class PrefStore;
struct MissionRecord;

// The best of both figures a level has seen, kept in the store under keys of its own
// ("BestGifts3", "BestTimeLeft3").
struct LevelBests {
    int gifts = 0;
    int secondsLeft = 0;
    bool better = false;  // this run beat a best there was
};

// Whole seconds left on the countdown, as the card shows them.
int SecondsLeft(const MissionRecord& record);

// Puts this run's figures beside the level's stored bests, keeps the better of each and saves.
LevelBests KeepLevelBests(PrefStore& store, const MissionRecord& record);
