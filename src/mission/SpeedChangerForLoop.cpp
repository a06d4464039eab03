/*
 * Switches the sleigh's vehicle between two fixed sets of tuning values, depending on whether
 * something tagged "Player" is in the zone. OnTriggerStay boosts and sets stayed_; FixedUpdate
 * reads and clears that flag, so a step without a stay ends the boost even when no exit is heard.
 * The vehicle comes from the GameManager and may arrive late, so the trigger handlers call refill
 * first.
 */
#include "mission/SpeedChangerForLoop.h"

#include "mission/GameManager.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"

void SpeedChangerForLoop::fields(Fields& f) { f("SleighController", SleighController); }

void SpeedChangerForLoop::Start() { StartCoroutine(fillLater()); }

Sequence SpeedChangerForLoop::fillLater() {
    // Gives the mission three seconds to provide the vehicle; a trigger event before then fetches
    // it through refill.
    co_await WaitForSeconds(3);
    if (GameManager* gm = GameManager::Instance()) SleighController = gm->SleighController;
}

void SpeedChangerForLoop::refill() {
    if (SleighController) return;
    if (GameManager* gm = GameManager::Instance()) SleighController = gm->SleighController;
}

void SpeedChangerForLoop::OnTriggerStay(Collider& other) {
    refill();
    if (other.gameObject().tag != "Player") return;
    boost();
    stayed_ = true;
}

void SpeedChangerForLoop::OnTriggerExit(Collider& other) {
    refill();
    if (other.gameObject().tag == "Player") normalize();
}

// Runs before the physics step: the stays heard are those of the step before.
void SpeedChangerForLoop::FixedUpdate() {
    // The flag is tested before it is cleared: the other way round, each step would look like one
    // without a stay and end the boost.
    if (boosting_ && !stayed_) normalize();
    stayed_ = false;
}

void SpeedChangerForLoop::OnDisable() {
    if (boosting_) normalize();
    stayed_ = false;
}

void SpeedChangerForLoop::boost() {
    // Leaves boosting_ false when there is no vehicle, since nothing was changed that would need
    // undoing.
    if (!SleighController) return;
    SleighController->maxspeed = 200;
    SleighController->engineTorque = 3000;
    SleighController->minEngineRPM = 5000;
    SleighController->maxEngineRPM = 12000;
    boosting_ = true;
}

void SpeedChangerForLoop::normalize() {
    // Cleared before the null check, so a vehicle that has gone does not leave the zone trying to
    // normalize on each step.
    boosting_ = false;
    if (!SleighController) return;
    SleighController->maxspeed = 45;
    SleighController->engineTorque = 1000;
    SleighController->minEngineRPM = 1500;
    SleighController->maxEngineRPM = 5000;
}
