#pragma once
#include <string>

// The twelve sleighs: "Sleigh" = 4 x reindeer team + sleigh look. Any other value falls back to
// the first one under the name "Sleigh Default".
struct SleighChoice {
    std::string templatePath;
    std::string objectName;
};

inline SleighChoice SleighTemplateFor(int value) {
    static const char* const teams[] = {"Female", "Male", "White"};
    if (value < 0 || value > 11) return {"Sleighs/Female Sleigh 1", "Sleigh Default"};
    return {std::string("Sleighs/") + teams[value / 4] + " Sleigh " + std::to_string(value % 4 + 1), "Sleigh"};
}
