/*
 * Fills the dialog from the current MissionRecord each time it is enabled. It writes the run's
 * figures, takes the bests from the record or has KeepLevelBests work them out, then asks the
 * content library for a following level to decide on the button and the closing texts. Labels that
 * are not assigned are skipped.
 */
#include "mission/LevelCompleteCard.h"

#include "mission/LevelBests.h"
#include "mission/MissionRecord.h"
#include "mission/SceneObjects.h"
#include "mission/TimerLabel.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/ui/Text.h"

namespace {
void write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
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
    const int secondsLeft = SecondsLeft(record);
    write(Gifts, "Gifts " + std::to_string(record.gifts) + total);
    write(TimeLeft, "Time left " + TimerLabel(float(secondsLeft)));

    // Kept the moment the sleigh arrived; a card shown without a delivery keeps them now.
    LevelBests bests{record.gifts, secondsLeft, false};
    // Bests already in the record have to be reused: the store holds this run's figures by then,
    // so a second comparison would find nothing beaten and NewBest would stay hidden.
    if (record.bests)
        bests = *record.bests;
    else if (!record.level.empty())
        bests = KeepLevelBests(engine.prefs(), record);
    write(BestGifts, "Best " + std::to_string(bests.gifts) + total);
    write(BestTime, "Best " + TimerLabel(float(bests.secondsLeft)));
    SetActiveIfPresent(NewBest, bests.better);

    // The last level offers no next one.
    bool numbered = !record.level.empty() && record.level.find_first_not_of("0123456789") == std::string::npos;
    // Only an all-digit level reaches stoll: "5" looks for "Levels/6", while "Tutorial" gets no
    // button and keeps its own texts.
    bool next = numbered && engine.content().exists("Levels/" + std::to_string(std::stoll(record.level) + 1));
    SetActiveIfPresent(NextButton, next);
    if (!next && numbered) {
        write(Title, lastLevelTitle);
        write(Message, lastLevelMessage);
    }
}
