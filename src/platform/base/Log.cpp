#include "platform/base/Log.h"

#include <fmt/format.h>

#include <cstdio>

namespace {
constexpr size_t kKeep = 8192;
std::vector<std::string> g_lines;
size_t g_dropped = 0;
bool g_echo = true;

// Control characters (C0, DEL and the UTF-8 encoded C1 range) written as escapes, so that text
// from outside (a path, an address, a key) can neither split a line nor drive the terminal.
std::string escapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += fmt::format("\\u{:04x}", next);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

namespace Log {
void line(const std::string& text) {
    if (g_lines.size() >= kKeep) {
        g_lines.erase(g_lines.begin(), g_lines.begin() + kKeep / 2);
        g_dropped += kKeep / 2;
    }
    g_lines.push_back(escapeControls(text));
    if (g_echo) std::fprintf(stderr, "%s\n", g_lines.back().c_str());
}
const std::vector<std::string>& lines() { return g_lines; }
size_t total() { return g_dropped + g_lines.size(); }
void clear() {
    g_lines.clear();
    g_dropped = 0;
}
void setEcho(bool on) { g_echo = on; }
}  // namespace Log
