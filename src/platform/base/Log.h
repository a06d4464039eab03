#pragma once
#include <string>
#include <vector>

// The debug log: plain lines, no levels. Tests read the captured lines. Control characters in a
// line are written as escapes (\n, \t, \x1b, ...), so every line stays one line.
namespace Log {
void line(const std::string& text);
// The most recent lines written since start (or since the last clear); a long session keeps
// only the newest few thousand.
const std::vector<std::string>& lines();
// How many lines were ever written, including those no longer kept.
size_t total();
void clear();
// Echo lines to stderr as they are written (on by default; tests may turn it off).
void setEcho(bool on);
}  // namespace Log
