#pragma once
#include <string>

// The statue of each reindeer-and-sleigh pair, by "Sleigh" (4 x reindeer + sleigh). Any value
// outside 1..11 shows the first statue.
inline std::string StatuePathFor(int sleigh) {
    static const char* const teams[] = {"Female", "Male", "White"};
    if (sleigh < 1 || sleigh > 11) sleigh = 0;
    return std::string("Sleighs Statues/") + teams[sleigh / 4] + " Sleigh " + std::to_string(sleigh % 4 + 1);
}
