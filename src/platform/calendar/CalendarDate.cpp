/*
 * Converts calendar days to ISO text and back, moves them by whole days through std::chrono, and
 * gives today's date: the one fixed in the current engine's state, or else the system's local one.
 */
#include "platform/calendar/CalendarDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/object/Engine.h"

namespace {
using namespace std::chrono;

year_month_day toYmd(const CalendarDate& d) {
    return year_month_day{year{d.year}, month{unsigned(d.month)}, day{unsigned(d.day)}};
}
CalendarDate fromYmd(const year_month_day& ymd) {
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

struct ClockSetting {
    std::optional<CalendarDate> fixed;
};
ClockSetting& setting() { return Engine::current().state<ClockSetting>(); }
}  // namespace

std::optional<CalendarDate> CalendarDate::fromIso(const std::string& text) {
    int y = 0, m = 0, d = 0, used = 0;
    // %n stores how many characters were read. "2024-1-1xx" has the right length, but reading
    // stops after 8, so it is refused.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    CalendarDate date{y, m, d};
    // ok() refuses days such as 2023-02-29; the year limits keep iso() at four digits.
    if (y < 1970 || y > 9999 || !toYmd(date).ok()) return std::nullopt;
    return date;
}

std::string CalendarDate::iso() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// sys_days counts days, so months and years carry: 2024-12-31 plus 1 is 2025-01-01.
CalendarDate CalendarDate::plusDays(int days) const { return fromYmd(year_month_day(sys_days(toYmd(*this)) + std::chrono::days(days))); }

namespace CalendarClock {

CalendarDate today() {
    if (const auto& fixed = setting().fixed) return *fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void fix(const CalendarDate& date) { setting().fixed = date; }

}  // namespace CalendarClock
