#pragma once
#include <cstdint>
#include <string>

#include "app/AdSettings.h"

// The command line of sleigh-run.
struct Options {
    bool headless = false;
    int scene = 0;
    std::string level;  // "N" or "Tutorial": written to the store before the first scene
    bool autopilot = false;
    bool novice = false;  // the autopilot drives as a new player would
    int64_t frames = 0;   // 0: no limit
    double seconds = 0;   // 0: no limit
    double fixedDt = 0;   // 0: not given
    uint32_t seed = 0;
    std::string prefs;
    std::string screenshot;
    std::string script;
    bool offline = false;
    bool online = false;
    AdSettings ads;     // --ads house=ready,next=skip
    std::string date;   // --date YYYY-MM-DD: the daily-reward calendar's today
    bool quiet = false;
    std::string content;  // the content folder; empty: looked for beside the program
    bool checkContent = false;
    std::string contentToCheck;  // empty: the game's own content
};

// Parses argv; returns an exit code to stop with, or -1 to run.
int parseOptions(int argc, char** argv, Options& options);
