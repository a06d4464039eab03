/*
 * Reads checked values out of a network's settings and reports what does not fit. The readers
 * write to `out` only once a value has passed its checks, so a default set by the caller survives
 * a bad or missing field. readNetworkSettings builds on them and leaves the fields of each list
 * item to its callback.
 */
#include "platform/ads/ContentReader.h"

#include <cmath>

#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

void ContentReader::bad(const std::string& field, const std::string& message) const {
    content.report(file, "", field, message);
}

// NaN and infinity are refused in either mode. With `positive` 0 is refused too; without it 0 and
// negative numbers pass.
bool ContentReader::number(const ContentValue& j, const char* key, const std::string& field, double& out,
                           bool positive) const {
    ContentValue v = j[key];
    if (!v) {
        bad(field, "missing");
        return false;
    }
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || (positive && v.asNumber() <= 0)) {
        bad(field, std::string(positive ? "expected a number above 0" : "expected a number") + ", found " + v.dump());
        return false;
    }
    out = v.asNumber();
    return true;
}

// False does not always mean a report: an optional key that is absent returns it silently.
bool ContentReader::text(const ContentValue& j, const char* key, const std::string& field, std::string& out,
                         bool required) const {
    ContentValue v = j[key];
    if (!v) {
        if (required) bad(field, "missing");
        return false;
    }
    if (!v.isString()) {
        bad(field, "expected a string, found " + v.dump());
        return false;
    }
    out = v.asString();
    return true;
}

void readNetworkSettings(Engine& engine, const std::string& file, const char* list, double& capSeconds,
                         const std::function<void(const ContentReader&, const ContentValue&, const std::string&)>& each) {
    ContentValue doc = engine.content().document(file);  // reports a missing or malformed file
    if (!doc) return;
    ContentReader read{engine.content(), file};
    // The result is not needed: on a bad cap capSeconds keeps its value and the list is still
    // read.
    read.number(doc, "frequencyCapSeconds", "frequencyCapSeconds", capSeconds, false);
    ContentValue items = doc[list];
    if (!items.isList()) return read.bad(list, "expected a list");
    for (size_t i = 0; i < items.size(); ++i) {
        std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        if (items[i].isRecord())
            each(read, items[i], where);
        else
            read.bad(where, "expected an object");
    }
}
