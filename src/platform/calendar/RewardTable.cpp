/*
 * Reads the two reward lists, advent and week, from a content document. A value is checked by
 * itself: a bad one is reported with its file and field and leaves its default, so one mistake
 * does not cost the rest of the table.
 */
#include "platform/calendar/RewardTable.h"

#include <limits>

#include "platform/content/ContentLibrary.h"
#include "platform/image/Sprite.h"

namespace {
// Carries the library and file name that each report needs.
struct Reader {
    ContentLibrary& content;
    std::string file;
    void bad(const std::string& field, const std::string& message) { content.report(file, "", field, message); }

    DailyReward entry(const ContentValue& j, const std::string& where) {
        DailyReward r;
        if (!j.isRecord()) {
            bad(where, "expected an object with an \"amount\"");
            return r;
        }
        ContentValue amount = j["amount"];
        // The type is tested before the value is read, and the upper limit keeps the conversion to
        // int in range.
        if (!amount.isInteger() || amount.asNumber() < 0 || amount.asNumber() > std::numeric_limits<int>::max())
            bad(where + ".amount", "expected a whole number of gifts from 0, found " + (amount ? amount.dump() : "nothing"));
        else
            r.amount = int(amount.asNumber());
        if (ContentValue unit = j["unit"]) {
            if (unit.isString())
                r.unit = unit.asString();
            else
                bad(where + ".unit", "expected a string");
        }
        if (ContentValue picture = j["picture"]) {
            // The sprite is looked up while loading, so a wrong name is reported here and the
            // picture stays empty.
            if (!picture.isString() || !Sprite::find(picture.asString()))
                bad(where + ".picture", "expected the name of a sprite, found " + picture.dump());
            else
                r.picture = picture.asString();
        }
        return r;
    }

    std::vector<DailyReward> list(const ContentValue& doc, const char* key) {
        std::vector<DailyReward> out;
        if (!doc[key].isList()) {
            bad(key, "expected a list of daily rewards");
            return out;
        }
        ContentValue items = doc[key];
        // A bad entry still takes its place in the list, so entry i remains day i + 1.
        for (size_t i = 0; i < items.size(); ++i) out.push_back(entry(items[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return out;
    }
};
}  // namespace

RewardTable RewardTable::load(ContentLibrary& content, const std::string& resourcePath) {
    RewardTable table;
    ContentValue doc = content.document(resourcePath);  // reports a missing or malformed file
    if (!doc) return table;
    Reader read{content, resourcePath};
    table.advent = read.list(doc, "advent");
    table.week = read.list(doc, "week");
    // An empty list is not reported again here. A shorter one is kept, and the season then ends
    // early: 20 entries make it end on December 20. A longer one is cut to 24.
    if (!table.advent.empty() && table.advent.size() != 24)
        read.bad("advent", "expected 24 doors, found " + std::to_string(table.advent.size()));
    if (table.advent.size() > 24) table.advent.resize(24);
    return table;
}
