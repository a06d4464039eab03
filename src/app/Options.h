#pragma once
#include <cstdint>
#include <string>

// The command line of sleigh-run.
struct Options {
    bool headless = false;
    int scene = 0;
    std::string level;  // "N" or "Tutorial": written to the store before the first scene
    bool autopilot = false;
    bool novice = false;  // the autopilot drives as a new player would
    long frames = 0;
    double seconds = 0;
    double fixedDt = 0;
    uint32_t seed = 0;
    std::string prefs;
    std::string screenshot;
    std::string script;
    bool offline = false;
    bool quiet = false;
    std::string content;  // the content folder; empty: looked for beside the program
    bool checkContent = false;
    std::string contentToCheck;  // empty: the game's own content
};

// Parses argv; returns an exit code to stop with, or -1 to run.
int parseOptions(int argc, char** argv, Options& options);
