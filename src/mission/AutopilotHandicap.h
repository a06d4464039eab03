#pragma once
#include <deque>

#include "platform/object/Component.h"

// What keeps the autopilot from driving better than a new player: its hands on the controls
// follow what it decided `reactionDelay` seconds ago, and the throttle never opens past
// `throttleShare`. Runs after the autopilot and its loop hold have written the inputs, before
// the vehicle reads them.
class AutopilotHandicap : public Component {
public:
    float reactionDelay = 0.25f;  // seconds
    float throttleShare = 0.85f;  // of full throttle

    void FixedUpdate() override;
    void fields(Fields& f) override;

private:
    struct Hands {
        float fuel = 0, brake = 0, handbrake = 0, steer = 0;
    };
    std::deque<Hands> decided_;
};
