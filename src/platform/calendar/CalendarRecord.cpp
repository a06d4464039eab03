#include "platform/calendar/CalendarRecord.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::string CalendarRecord::write() const {
    json j = {{"lastClaim", lastClaim ? json(lastClaim->iso()) : json(nullptr)},
              {"weekDay", weekDay},
              {"adventYear", adventYear},
              {"doors", doors},
              {"clockDays", clockDays}};
    return j.dump();
}

std::optional<CalendarRecord> CalendarRecord::read(const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto whole = [&](const char* key, int low, int high, int& out) {
        if (!j.contains(key) || !j[key].is_number_integer() || j[key].get<long long>() < low || j[key].get<long long>() > high) {
            error = std::string("field \"") + key + "\" is missing or out of range";
            return false;
        }
        out = j[key].get<int>();
        return true;
    };
    CalendarRecord r;
    if (!whole("weekDay", 0, 366, r.weekDay) || !whole("adventYear", 0, 9999, r.adventYear) ||
        !whole("clockDays", 0, 1 << 20, r.clockDays))
        return std::nullopt;
    if (!j.contains("lastClaim") || !(j["lastClaim"].is_null() || j["lastClaim"].is_string())) {
        error = "field \"lastClaim\" is missing";
        return std::nullopt;
    }
    if (j["lastClaim"].is_string()) {
        r.lastClaim = CalendarDate::fromIso(j["lastClaim"].get<std::string>());
        if (!r.lastClaim) {
            error = "field \"lastClaim\" is not a date";
            return std::nullopt;
        }
    }
    if (!j.contains("doors") || !j["doors"].is_array()) {
        error = "field \"doors\" is missing";
        return std::nullopt;
    }
    for (const json& door : j["doors"]) {
        if (!door.is_number_integer() || door.get<long long>() < 1 || door.get<long long>() > 24) {
            error = "field \"doors\" holds " + door.dump();
            return std::nullopt;
        }
        r.doors.push_back(door.get<int>());
    }
    return r;
}
