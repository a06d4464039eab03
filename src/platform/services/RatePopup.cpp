/*
 * Decides when to ask the player for a rating and acts on the answer. Creating the single instance
 * counts one start in the prefs; Show opens the popup once enough starts are counted and no answer
 * is stored. PickStars then either ends it with a low rating or enables Send. Both endings store
 * the done flag, while Close stores nothing, so the popup can be offered again. Without an engine
 * there are no prefs, and CanShow is false.
 */
#include "platform/services/RatePopup.h"

#include <limits>
#include <memory>

#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Application.h"

namespace {
std::unique_ptr<RatePopup>& slot() {
    static std::unique_ptr<RatePopup> popup;
    return popup;
}
PrefStore* store() { return Engine::exists() ? &Engine::current().prefs() : nullptr; }
}  // namespace

RatePopup& RatePopup::Instance() {
    if (!slot()) slot().reset(new RatePopup());
    return *slot();
}

// The next Instance() builds a new popup and so counts another start.
void RatePopup::ResetForTests() { slot().reset(); }

RatePopup::RatePopup() {
    // An addition, so it neither wraps at the top nor undoes another copy's count.
    if (PrefStore* prefs = store()) prefs->AddInt(startsKey, 1, 0, std::numeric_limits<int>::max());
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
    return true;
}

void RatePopup::PickStars(int stars) {
    if (!visible_) return;
    stars_ = stars;
    if (stars < sendThreshold) {
        sendEnabled_ = false;
        visible_ = false;
        markDone();  // a low rating is an answer too: not asked again
        if (onLowRating) onLowRating();
        return;
    }
    sendVisible_ = true;
    sendEnabled_ = true;
    mainText_ = "Please Help others and Review on PlayStore";
}

void RatePopup::Send() {
    if (!visible_ || !sendEnabled_) return;
    visible_ = false;
    // Stored before the page opens and onSent runs, so the answer is already on record when they
    // do.
    markDone();
    if (stars_ >= sendThreshold) Application::OpenURL(storePage);
    if (onSent) onSent();
}

void RatePopup::markDone() {
    if (PrefStore* prefs = store()) {
        prefs->SetInt(doneKey, 1);
        prefs->Save();
    }
}

void RatePopup::Close() { visible_ = false; }
