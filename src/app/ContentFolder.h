#pragma once
#include <filesystem>
#include <string>

// Where the game's content (scenes and templates) is found at run time, in this order:
//   1. --content DIR;
//   2. the environment variable SLEIGH_RUN_CONTENT;
//   3. ../share/sleigh-run/content beside the program, for installed and unpacked trees;
//   4. the source tree's content/, when the program runs from its build folder.
// The first two are the player's own choice: when one is given, it is the only place looked in.
struct ContentSearch {
    std::string option;       // --content, empty when not given
    std::string environment;  // SLEIGH_RUN_CONTENT, empty when unset
    std::filesystem::path programDir;     // empty when unknown
    std::filesystem::path sourceContent;  // empty outside a development build

    // The search for the running program: its own folder, the environment, and the source tree
    // when the program is the one the build wrote.
    static ContentSearch forThisProgram(const std::string& option);
};

struct ContentFolder {
    std::filesystem::path folder;  // empty when no place held usable content
    std::string error;             // one line naming every place looked in and what was wrong
};

ContentFolder findContent(const ContentSearch& search);
