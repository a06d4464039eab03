#include "platform/ads/ContentReader.h"

#include <cmath>

#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

void ContentReader::bad(const std::string& field, const std::string& message) const {
    content.report(file, "", field, message);
}

bool ContentReader::number(const nlohmann::json& j, const char* key, const std::string& field, double& out,
                           bool positive) const {
    if (!j.contains(key)) {
        bad(field, "missing");
        return false;
    }
    const nlohmann::json& v = j[key];
    if (!v.is_number() || v.is_boolean() || !std::isfinite(v.get<double>()) || (positive && v.get<double>() <= 0)) {
        bad(field, std::string(positive ? "expected a number above 0" : "expected a number") + ", found " + v.dump());
        return false;
    }
    out = v.get<double>();
    return true;
}

bool ContentReader::text(const nlohmann::json& j, const char* key, const std::string& field, std::string& out,
                         bool required) const {
    if (!j.contains(key)) {
        if (required) bad(field, "missing");
        return false;
    }
    if (!j[key].is_string()) {
        bad(field, "expected a string, found " + j[key].dump());
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

void readNetworkSettings(Engine& engine, const std::string& file, const char* list, double& capSeconds,
                         const std::function<void(const ContentReader&, const nlohmann::json&, const std::string&)>& each) {
    const nlohmann::json* doc = engine.content().document(file);  // reports a missing or malformed file
    if (!doc) return;
    ContentReader read{engine.content(), file};
    read.number(*doc, "frequencyCapSeconds", "frequencyCapSeconds", capSeconds, false);
    if (!doc->contains(list) || !(*doc)[list].is_array()) return read.bad(list, "expected a list");
    const nlohmann::json& items = (*doc)[list];
    for (size_t i = 0; i < items.size(); ++i) {
        std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        if (items[i].is_object())
            each(read, items[i], where);
        else
            read.bad(where, "expected an object");
    }
}
