#pragma once
#include <string>

#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"

// Checks on where UI pieces land on the screen, half a pixel of slack for rounding.
inline std::string describe(const UiRect& r) {
    return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " - " + std::to_string(int(r.max.x)) +
           "," + std::to_string(int(r.max.y)) + "]";
}
inline bool onTheScreen(const UiRect& r) {
    return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= Screen::width() + 0.5f && r.max.y <= Screen::height() + 0.5f;
}
inline bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}
