#pragma once
#include <string>
#include <vector>

// The debug log: plain lines, no levels. Tests read the captured lines.
namespace Log {
void line(const std::string& text);
// Lines written since start (or since the last clear).
const std::vector<std::string>& lines();
void clear();
// Echo lines to stderr as they are written (on by default; tests may turn it off).
void setEcho(bool on);
}  // namespace Log
