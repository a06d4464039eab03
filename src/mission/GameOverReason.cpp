/*
 * Copies the recorded fail reason into the message on enabling; with no reason recorded the
 * message keeps its text.
 */
#include "mission/GameOverReason.h"

#include "mission/MissionRecord.h"
#include "platform/content/Fields.h"
#include "platform/ui/Text.h"

void GameOverReason::fields(Fields& f) { f("Message", Message); }

void GameOverReason::OnEnable() {
    const std::string& reason = MissionRecord::current().failReason;
    if (Message && !reason.empty()) Message->text = reason;
}
