/*
 * Advances the tutorial's pointers from two sources: the on-screen controls call the step methods
 * by name, and Update calls the first three from the driver input. Both ways end in step, whose
 * flag lets each control count once, so holding a key over many frames has no further effect.
 * Mainmenu leaves the tutorial and marks it as done in the preferences.
 */
#include "mission/TutorialButtonsPointer.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "mission/SceneObjects.h"
#include "mission/utilityButtons.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Time.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehiclePackage.h"

void TutorialButtonsPointer::fields(Fields& f) {
    f("gasbool", gasbool)("steeringbool", steeringbool)("brakebool", brakebool)("resetbool", resetbool)(
        "allbool", allbool)("GasPointer", GasPointer)("SteeringPointer", SteeringPointer)(
        "BrakePointer", BrakePointer)("ResetPointer", ResetPointer)("AllPointer", AllPointer);
}

void TutorialButtonsPointer::methods(Methods& m) {
    m("TouchedGas", &TutorialButtonsPointer::TouchedGas)("Steering", &TutorialButtonsPointer::Steering)(
        "Brake", &TutorialButtonsPointer::Brake)("Resetbutton", &TutorialButtonsPointer::Resetbutton)(
        "AllButton", &TutorialButtonsPointer::AllButton)("Mainmenu", &TutorialButtonsPointer::Mainmenu);
}

// Each step runs once, on the first use of its control, whatever ran before.
void TutorialButtonsPointer::step(bool& done, const Ref<Object>& hide, const Ref<Object>& show) {
    if (done) return;
    SetActiveIfPresent(hide, false);
    SetActiveIfPresent(show, true);
    done = true;
}

// Whatever drives the sleigh counts as using its control, the keyboard and a gamepad too.
void TutorialButtonsPointer::Update() {
    if (Time::timeScale() == 0) return;  // a paused run's keys work the dialog
    vehicle::DriverInput in = vehicle::readDriverInput(VehiclePackage::of(gameObject().engine()));
    // The input must exceed half its value, so a light touch or a slightly displaced stick does
    // not complete a step; exactly 0.5 does not count.
    if (in.throttle > 0.5f) TouchedGas();
    // Steering is signed, so the absolute value lets either direction count: -0.8 and 0.8 both
    // complete the step.
    if (std::fabs(in.steer) > 0.5f) Steering();
    if (in.brake > 0.5f) Brake();
}

void TutorialButtonsPointer::TouchedGas() { step(gasbool, GasPointer, SteeringPointer); }
void TutorialButtonsPointer::Steering() { step(steeringbool, SteeringPointer, BrakePointer); }
void TutorialButtonsPointer::Brake() { step(brakebool, BrakePointer, ResetPointer); }
// Update does not poll for this step or the next; they are taken only when Resetbutton and
// AllButton are called.
void TutorialButtonsPointer::Resetbutton() { step(resetbool, ResetPointer, AllPointer); }
// The last step has no pointer to show, and the empty reference makes step skip that part.
void TutorialButtonsPointer::AllButton() { step(allbool, AllPointer, Ref<Object>()); }

void TutorialButtonsPointer::Mainmenu() {
    if (utilityButtons::instance) utilityButtons::instance->_mainmenu();
    // Written even when there is no utilityButtons to load the menu, so the tutorial still counts
    // as done.
    Prefs::Set(PrefKeys::Tutorial, 1);
}
