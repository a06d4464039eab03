#pragma once
#include <string>

// What this build of the game is: its version and the commit it was built from.
namespace BuildInfo {
std::string version();  // "1.0.0"
std::string commit();   // "7f6787e", "7f6787e-dirty" with local changes, "unknown" outside git
// "Sleigh Run 1.0.0 (7f6787e)": printed by --version, the window's title, the log's first line.
std::string title();
// The folder the build writes the program to; a program running from there is a development build.
std::string programBuildDir();
}  // namespace BuildInfo
