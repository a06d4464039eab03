#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar/CalendarDate.h"

// What a calendar remembers between runs: when it was last claimed (on its own clock), how far
// the weekly cycle has got, which Advent doors of which year are open, and how many days its
// clock runs ahead of the local date. Kept as JSON text in the preference store.
struct CalendarRecord {
    std::optional<CalendarDate> lastClaim;
    int weekDay = 0;     // the weekly cycle's last claimed day; 0 before the first
    int adventYear = 0;  // the year the open doors belong to
    std::vector<int> doors;
    int clockDays = 0;

    std::string write() const;
    // The record in `text`; none (and what is wrong in `error`) when it is damaged.
    static std::optional<CalendarRecord> read(const std::string& text, std::string& error);
};
