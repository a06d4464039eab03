/*
 * Checks the store for a save problem on each gui pass and draws a notice until it is dismissed or
 * the problem is gone.
 */
#include "platform/services/PrefNotice.h"

#include "platform/ui/ImmediatePanel.h"

void PrefNotice::gui() {
    const std::optional<PrefProblem>& problem = store_.problem();
    if (!problem) {
        showing_ = false;
        return;
    }
    // Recorded even while a notice is up, so a kind that first appears then will not reopen it
    // after "OK".
    bool firstOfItsKind = shown_.insert(problem->kind).second;
    if (!showing_ && !firstOfItsKind) return;
    showing_ = true;
    int pressed = ImmediatePanel::Notice(problem->text, {"Retry", "OK"});
    if (pressed == 0) store_.Retry();
    // The store is asked again because Retry may just have cleared the problem.
    if (pressed == 1 || !store_.problem()) showing_ = false;
}
