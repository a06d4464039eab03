#include "platform/calendar/RewardTable.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/image/Sprite.h"

using nlohmann::json;

namespace {
struct Reader {
    ContentLibrary& content;
    std::string file;
    void bad(const std::string& field, const std::string& message) { content.report(file, "", field, message); }

    DailyReward entry(const json& j, const std::string& where) {
        DailyReward r;
        if (!j.is_object()) {
            bad(where, "expected an object with an \"amount\"");
            return r;
        }
        const json* amount = j.contains("amount") ? &j["amount"] : nullptr;
        if (!amount || !amount->is_number_integer() || amount->get<long long>() < 0 ||
            amount->get<long long>() > std::numeric_limits<int>::max())
            bad(where + ".amount", "expected a whole number of gifts from 0, found " + (amount ? amount->dump() : "nothing"));
        else
            r.amount = amount->get<int>();
        if (j.contains("unit")) {
            if (j["unit"].is_string())
                r.unit = j["unit"].get<std::string>();
            else
                bad(where + ".unit", "expected a string");
        }
        if (j.contains("picture")) {
            if (!j["picture"].is_string() || !Sprite::find(j["picture"].get<std::string>()))
                bad(where + ".picture", "expected the name of a sprite, found " + j["picture"].dump());
            else
                r.picture = j["picture"].get<std::string>();
        }
        return r;
    }

    std::vector<DailyReward> list(const json& doc, const char* key) {
        std::vector<DailyReward> out;
        if (!doc.contains(key) || !doc[key].is_array()) {
            bad(key, "expected a list of daily rewards");
            return out;
        }
        const json& items = doc[key];
        for (size_t i = 0; i < items.size(); ++i) out.push_back(entry(items[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return out;
    }
};
}  // namespace

RewardTable RewardTable::load(ContentLibrary& content, const std::string& resourcePath) {
    RewardTable table;
    const json* doc = content.document(resourcePath);  // reports a missing or malformed file
    if (!doc) return table;
    Reader read{content, resourcePath};
    table.advent = read.list(*doc, "advent");
    table.week = read.list(*doc, "week");
    if (!table.advent.empty() && table.advent.size() != 24)
        read.bad("advent", "expected 24 doors, found " + std::to_string(table.advent.size()));
    if (table.advent.size() > 24) table.advent.resize(24);
    return table;
}
