/*
 * Reads a colour two hex digits at a time, red first, and writes the result only once every digit
 * has passed.
 */
#include "platform/base/HtmlColor.h"

#include <cctype>

bool ParseHtmlColor(const std::string& html, glm::vec4& color) {
    if ((html.size() != 7 && html.size() != 9) || html[0] != '#') return false;
    // Alpha starts at 1 and keeps that value in the short form.
    glm::vec4 parsed(0, 0, 0, 1);
    for (size_t channel = 0; 1 + channel * 2 < html.size(); ++channel) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(html[1 + channel * 2 + k])));
            int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (digit < 0) return false;
            // "80" gives 8 * 16 + 0 = 128, stored as 0.502.
            value = value * 16 + digit;
        }
        parsed[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
    }
    color = parsed;
    return true;
}
