/*
 * Rounds down both parts, so 75.9 gives 1 minute, 15.9 seconds left over, and "1:15".
 */
#include "mission/TimerLabel.h"

#include <cmath>
#include <fmt/format.h>

std::string TimerLabel(float countdownTime) {
    int minutes = static_cast<int>(std::floor(countdownTime / 60.0f));
    int seconds = static_cast<int>(std::floor(countdownTime - static_cast<float>(minutes * 60)));
    return fmt::format("{}:{:02}", minutes, seconds);
}
