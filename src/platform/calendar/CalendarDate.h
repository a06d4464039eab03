#pragma once
#include <optional>
#include <string>

// A day on the local calendar, without a time or a time zone.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    static std::optional<CalendarDate> fromIso(const std::string& text);  // "2024-12-01"; none when not a real day
    std::string iso() const;
    CalendarDate plusDays(int days) const;

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The calendar's clock: today's local date from the system clock, unless a date has been fixed
// (tests, --date). One per engine.
namespace CalendarClock {
CalendarDate today();
void fix(const CalendarDate& date);
}  // namespace CalendarClock
