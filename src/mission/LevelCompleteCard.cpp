#include "mission/LevelCompleteCard.h"

#include <cmath>

#include "mission/MissionRecord.h"
#include "mission/SceneObjects.h"
#include "mission/TimerLabel.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace {
void write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The better of the stored best and `now` goes back into the store; true when `now` beat a
// best there was.
bool keepBest(PrefStore& store, const std::string& key, int now, int& best) {
    bool had = store.HasKey(key);
    int before = store.GetInt(key, now);
    best = std::max(before, now);
    store.SetInt(key, best);
    return had && now > before;
}
}  // namespace

void LevelCompleteCard::fields(Fields& f) {
    f("Title", Title)("Message", Message)("Gifts", Gifts)("TimeLeft", TimeLeft)("BestGifts", BestGifts)(
        "BestTime", BestTime)("NewBest", NewBest)("NextButton", NextButton)("lastLevelTitle", lastLevelTitle)(
        "lastLevelMessage", lastLevelMessage);
}

void LevelCompleteCard::OnEnable() {
    const MissionRecord& record = MissionRecord::current();
    Engine& engine = gameObject().engine();
    const std::string total = record.giftsInLevel > 0 ? "/" + std::to_string(record.giftsInLevel) : "";
    const int secondsLeft = int(std::floor(std::max(0.0f, record.timeLeft)));
    write(Gifts, "Gifts " + std::to_string(record.gifts) + total);
    write(TimeLeft, "Time left " + TimerLabel(float(secondsLeft)));

    int bestGifts = record.gifts, bestTime = secondsLeft;
    bool better = false;
    if (!record.level.empty()) {
        PrefStore& store = engine.prefs();
        better |= keepBest(store, bestGiftsKey(record.level), record.gifts, bestGifts);
        better |= keepBest(store, bestTimeKey(record.level), secondsLeft, bestTime);
        store.Save();
    }
    write(BestGifts, "Best " + std::to_string(bestGifts) + total);
    write(BestTime, "Best " + TimerLabel(float(bestTime)));
    SetActiveIfPresent(NewBest, better);

    // The last level offers no next one.
    bool numbered = !record.level.empty() && record.level.find_first_not_of("0123456789") == std::string::npos;
    bool next = numbered && engine.content().exists("Levels/" + std::to_string(std::stoll(record.level) + 1));
    SetActiveIfPresent(NextButton, next);
    if (!next && numbered) {
        write(Title, lastLevelTitle);
        write(Message, lastLevelMessage);
    }
}
