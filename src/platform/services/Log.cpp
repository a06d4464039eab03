/*
 * Appends lines to one process-wide list, which grows until cleared, and optionally echoes them to
 * stderr. lines() returns the live list, so a held reference sees later changes.
 */
#include "platform/services/Log.h"

#include <cstdio>

namespace {
std::vector<std::string> g_lines;
bool g_echo = true;
}  // namespace

namespace Log {
void line(const std::string& text) {
    g_lines.push_back(text);
    if (g_echo) std::fprintf(stderr, "%s\n", text.c_str());
}
const std::vector<std::string>& lines() { return g_lines; }
void clear() { g_lines.clear(); }
void setEcho(bool on) { g_echo = on; }
}  // namespace Log
