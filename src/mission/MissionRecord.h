#pragma once
#include <optional>
#include <string>

#include "mission/LevelBests.h"

// What became of the mission in hand, kept for the command line's closing "result:" line, the
// autopilot and the tests. GameManager starts a fresh record with every mission scene; each
// engine keeps its own.
struct MissionRecord {
    std::string level;  // "1", "2"... or "Tutorial"; empty before a mission has been set up
    bool delivered = false;
    bool failed = false;  // given up, or the third crash into one obstacle
    bool timeUp = false;  // the countdown reached zero (cleared when more time is bought)
    float timeLeft = 0;
    int gifts = 0;
    int giftsInLevel = 0;    // the gifts lying along the route when the mission began
    int crashes = 0;
    std::string failReason;  // what the game-over dialog says: "Time is up", ...
    // The level's bests as the delivery left them in the store: kept the moment the sleigh
    // arrives, so that leaving during the cinematic loses nothing.
    std::optional<LevelBests> bests;

    static MissionRecord& current();
    static void begin(const std::string& level);
};

// "delivered", "failed", "timeup" or "running".
std::string MissionStatus(const MissionRecord& record);

// result: delivered level=1 time_left=42 gifts=15 balance=15 crashes=0, for the current engine
std::string MissionResultLine();
