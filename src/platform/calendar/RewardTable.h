#pragma once
#include <string>
#include <vector>

class ContentLibrary;

// One day's reward: an amount of gifts, and the unit name and picture the calendar shows.
struct DailyReward {
    int amount = 0;
    std::string unit;
    std::string picture;  // a sprite name; empty: none
};

// The calendar's rewards, from content:
//
//   {"advent": [{"amount": 10, "unit": "gifts", "picture": "Gift"}, ... one per door, 1 to 24],
//    "week":   [{"amount": 10, ...}, ... one per day of the weekly cycle]}
//
// A missing or malformed file, list or entry is reported (file and field) and the rest is kept:
// a bad entry grants nothing, a missing list leaves its season without rewards.
struct RewardTable {
    std::vector<DailyReward> advent;
    std::vector<DailyReward> week;

    static RewardTable load(ContentLibrary& content, const std::string& resourcePath);
};
