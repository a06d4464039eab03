#include "platform/ratepopup/RatePopup.h"

#include <memory>

#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ratepopup/RatePopupDialog.h"
#include "platform/review/ReviewPrompt.h"

namespace {
PrefStore* store() { return Engine::exists() ? Engine::current().system<PrefStore>() : nullptr; }
}  // namespace

RatePopup& RatePopup::Instance() { return Engine::current().state<RatePopup>(); }

RatePopup::RatePopup() {
    if (PrefStore* prefs = store()) prefs->SetInt(startsKey, prefs->GetInt(startsKey, 0) + 1);
}

bool RatePopup::done() const {
    PrefStore* prefs = store();
    return prefs && prefs->GetInt(doneKey, 0) != 0;
}

bool RatePopup::CanShow() const {
    PrefStore* prefs = store();
    return prefs && !done() && prefs->GetInt(startsKey, 0) >= startsBeforeOffer;
}

bool RatePopup::Show() {
    if (!CanShow()) return false;
    visible_ = true;
    stars_ = 0;
    sendVisible_ = false;
    sendEnabled_ = false;
    mainText_ = question;
    RatePopupDialog::show(*this);
    return true;
}

void RatePopup::PickStars(int stars) {
    if (!visible_) return;
    stars_ = stars;
    if (stars < sendThreshold) {
        sendEnabled_ = false;
        visible_ = false;
        markDone();  // a low rating is an answer too: not asked again
        RatePopupDialog::show(*this);
        if (onLowRating) onLowRating();
        return;
    }
    sendVisible_ = true;
    sendEnabled_ = true;
    mainText_ = "Please Help others and Review on PlayStore";
    RatePopupDialog::show(*this);
}

void RatePopup::Send() {
    if (!visible_ || !sendEnabled_) return;
    visible_ = false;
    markDone();
    RatePopupDialog::show(*this);
    if (stars_ >= sendThreshold) ReviewPrompt::RequestReview();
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
    visible_ = false;
    RatePopupDialog::show(*this);
}
