#pragma once
#include <set>

#include "platform/object/System.h"
#include "platform/prefs/PrefStore.h"

// Tells the player, once for each kind of problem, that progress is not being saved: a plain
// message across the top of the screen with "Retry" (try the file again now) and "OK" (carry
// on without). It goes away by itself once a save works again.
class PrefNotice : public System {
public:
    explicit PrefNotice(PrefStore& store) : store_(store) {}

    void gui() override;

    bool visible() const { return showing_; }

private:
    PrefStore& store_;
    bool showing_ = false;
    std::set<PrefProblem::Kind> shown_;
};
