#include "platform/base/Log.h"

#include <cstdio>

namespace {
constexpr size_t kKeep = 8192;
std::vector<std::string> g_lines;
size_t g_dropped = 0;
bool g_echo = true;
}  // namespace

namespace Log {
void line(const std::string& text) {
    if (g_lines.size() >= kKeep) {
        g_lines.erase(g_lines.begin(), g_lines.begin() + kKeep / 2);
        g_dropped += kKeep / 2;
    }
    g_lines.push_back(text);
    if (g_echo) std::fprintf(stderr, "%s\n", text.c_str());
}
const std::vector<std::string>& lines() { return g_lines; }
size_t total() { return g_dropped + g_lines.size(); }
void clear() {
    g_lines.clear();
    g_dropped = 0;
}
void setEcho(bool on) { g_echo = on; }
}  // namespace Log
