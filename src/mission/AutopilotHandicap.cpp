/*
 * Holds the inputs already written to the vehicle in a queue, one entry per physics step, and
 * hands the vehicle the entry from `lag` steps earlier.
 */
#include "mission/AutopilotHandicap.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/object/Object.h"
#include "platform/object/Time.h"
#include "platform/vehicle/VehicleController.h"

void AutopilotHandicap::fields(Fields& f) { f("reactionDelay", reactionDelay)("throttleShare", throttleShare); }

void AutopilotHandicap::FixedUpdate() {
    auto* v = gameObject().GetComponent<VehicleController>();
    if (!v || !v->isActiveAndEnabled() || !v->externalInput || !v->canControl) {
        // Otherwise decisions made before control was lost would be played back once it returned.
        decided_.clear();
        return;
    }
    decided_.push_back({v->fuelInput * std::clamp(throttleShare, 0.0f, 1.0f), v->brakeInput, v->handbrakeInput,
                        v->steerInput});
    // Whole physics steps: 0.2 s at a 0.02 s step is 10, so ten steps pass at rest and the
    // eleventh applies the first decision.
    const size_t lag = size_t(std::lround(std::max(0.0f, reactionDelay) / Time::fixedDeltaTime()));
    Hands now;  // nothing decided long enough ago yet: hands at rest
    if (decided_.size() > lag) {
        now = decided_.front();
        decided_.pop_front();
    }
    v->fuelInput = now.fuel;
    v->brakeInput = now.brake;
    v->handbrakeInput = now.handbrake;
    v->steerInput = now.steer;
}
