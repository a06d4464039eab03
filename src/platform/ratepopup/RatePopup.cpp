/*
 * Decides when to offer the rating dialog and what each tap on it does. The constructor reads the
 * settings and counts a start; Show checks that count and the done mark, then resets the dialog's
 * state. PickStars either ends the matter or opens the way to Send, and both endings go through
 * markDone. Methods that change the state call RatePopupDialog::show afterwards, because the
 * dialog only redraws when told.
 */
#include "platform/ratepopup/RatePopup.h"

#include <limits>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ratepopup/RatePopupDialog.h"
#include "platform/review/ReviewPrompt.h"

namespace {
PrefStore* store() { return Engine::exists() ? Engine::current().system<PrefStore>() : nullptr; }
}  // namespace

RatePopup& RatePopup::Instance() { return Engine::current().state<RatePopup>(); }

void RatePopup::Settings::fields(Fields& f) {
    f("startsBeforeOffer", startsBeforeOffer)("sendThreshold", sendThreshold)("title", title)("mainText", mainText)(
        "reviewText", reviewText);
}

RatePopup::RatePopup() {
    if (auto* content = Engine::exists() ? Engine::current().system<ContentLibrary>() : nullptr)
        content->readRecord(settingsPath, "ratePopup", [this](Fields& f) { settings_.fields(f); });
    title_ = settings_.title;
    mainText_ = settings_.mainText;
    // An addition, so it neither wraps at the top nor undoes another copy's count.
    if (PrefStore* prefs = store()) prefs->AddInt(startsKey, 1, 0, std::numeric_limits<int>::max());
}

bool RatePopup::done() const {
    PrefStore* prefs = store();
    return prefs && prefs->GetInt(doneKey, 0) != 0;
}

bool RatePopup::CanShow() const {
    PrefStore* prefs = store();
    // The present start is already counted, so with startsBeforeOffer at 3 the third start is the
    // first to qualify.
    return prefs && !done() && prefs->GetInt(startsKey, 0) >= settings_.startsBeforeOffer;
}

bool RatePopup::Show() {
    if (!CanShow()) return false;
    visible_ = true;
    stars_ = 0;
    sendVisible_ = false;
    sendEnabled_ = false;
    mainText_ = settings_.mainText;
    RatePopupDialog::show(*this);
    return true;
}

void RatePopup::PickStars(int stars) {
    if (!visible_) return;
    stars_ = stars;
    if (stars < settings_.sendThreshold) {
        sendEnabled_ = false;
        visible_ = false;
        markDone();  // a low rating is an answer too: not asked again
        RatePopupDialog::show(*this);
        // The hook runs last, when the popup is already closed and the answer recorded.
        if (onLowRating) onLowRating();
        return;
    }
    sendVisible_ = true;
    sendEnabled_ = true;
    mainText_ = settings_.reviewText;
    RatePopupDialog::show(*this);
}

void RatePopup::Send() {
    if (!visible_ || !sendEnabled_) return;
    visible_ = false;
    markDone();
    RatePopupDialog::show(*this);
    // setSendControl can enable sending before enough stars are picked; such a send counts as done
    // but requests no review.
    if (stars_ >= settings_.sendThreshold) ReviewPrompt::RequestReview();
    if (onSent) onSent();
}

void RatePopup::setSendControl(bool visible, bool enabled) {
    sendVisible_ = visible;
    sendEnabled_ = enabled;
    RatePopupDialog::show(*this);
}

void RatePopup::markDone() {
    if (PrefStore* prefs = store()) {
        prefs->SetInt(doneKey, 1);
        prefs->Save();
    }
}

void RatePopup::Close() {
    // Closing records no answer, so the popup can be offered again.
    visible_ = false;
    RatePopupDialog::show(*this);
}
