/*
 * Takes each frame's delta time off the remaining seconds and rewrites the label; the time runs on
 * without a label too.
 */
#include "mission/CountDownTimer.h"

#include "mission/TimerLabel.h"
#include "platform/content/Fields.h"
#include "platform/object/Time.h"
#include "platform/ui/Text.h"

void CountDownTimer::fields(Fields& f) { f("TimerText", TimerText)("countdownTime", countdownTime); }

void CountDownTimer::Update() {
    countdownTime -= Time::deltaTime();
    if (TimerText) TimerText->text = TimerLabel(countdownTime);
}
