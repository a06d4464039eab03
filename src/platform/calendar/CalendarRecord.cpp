/*
 * Turns a calendar's record into one line of JSON and back. Reading is strict: one absent,
 * mistyped or out-of-range field refuses the whole record and says why in `error`, so the calendar
 * can turn to its copy instead of going on with half a record.
 */
#include "platform/calendar/CalendarRecord.h"

#include "platform/content/ContentValue.h"

// Written with its keys in order, so the same record always reads back as the same text.
std::string CalendarRecord::write() const {
    std::string doorList;
    for (int door : doors) doorList += (doorList.empty() ? "" : ",") + std::to_string(door);
    return "{\"adventYear\":" + std::to_string(adventYear) + ",\"clockDays\":" + std::to_string(clockDays) +
           ",\"doors\":[" + doorList + "],\"lastClaim\":" + (lastClaim ? quotedText(lastClaim->iso()) : "null") +
           ",\"weekDay\":" + std::to_string(weekDay) + "}";
}

std::optional<CalendarRecord> CalendarRecord::read(const std::string& text, std::string& error) {
    auto doc = ContentDocument::parse(text);
    // Text that does not parse becomes a default value, so the one isRecord() test covers it too.
    ContentValue j = doc ? doc->root() : ContentValue();
    if (!j.isRecord()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Reads a whole number from low to high, both included; `out` changes only on success.
    auto whole = [&](const char* key, int low, int high, int& out) {
        ContentValue v = j[key];
        if (!v.isInteger() || v.asNumber() < low || v.asNumber() > high) {
            error = std::string("field \"") + key + "\" is missing or out of range";
            return false;
        }
        out = int(v.asNumber());
        return true;
    };
    CalendarRecord r;
    // The || chain stops at the first failure, so `error` names the first bad field.
    if (!whole("weekDay", 0, 366, r.weekDay) || !whole("adventYear", 0, 9999, r.adventYear) ||
        !whole("clockDays", 0, 1 << 20, r.clockDays))
        return std::nullopt;
    ContentValue last = j["lastClaim"];
    // An absent key is refused, but null is valid: write() puts it there for a calendar without a
    // claim.
    if (!last || !(last.isNull() || last.isString())) {
        error = "field \"lastClaim\" is missing";
        return std::nullopt;
    }
    if (last.isString()) {
        r.lastClaim = CalendarDate::fromIso(last.asString());
        if (!r.lastClaim) {
            error = "field \"lastClaim\" is not a date";
            return std::nullopt;
        }
    }
    if (!j["doors"].isList()) {
        error = "field \"doors\" is missing";
        return std::nullopt;
    }
    for (const ContentValue& door : j["doors"].items()) {
        if (!door.isInteger() || door.asNumber() < 1 || door.asNumber() > 24) {
            error = "field \"doors\" holds " + door.dump();
            return std::nullopt;
        }
        r.doors.push_back(int(door.asNumber()));
    }
    return r;
}
