/*
 * Drives the standing Santa's animator and his fight effect. Running, Idle and Fight go through
 * pose, while the fight button works on the particle object and the sound and leaves the pose
 * alone. ButtonPressed switches the effect on, and ButtonUnpressed has band switch it off three
 * seconds later.
 */
#include "mission/SantaStandController.h"

#include "mission/BadBoyController.h"
#include "mission/SceneObjects.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"

void SantaStandController::fields(Fields& f) { f("_Particle", _Particle)("anim", anim)("As", As); }

void SantaStandController::methods(Methods& m) {
    m("Running", &SantaStandController::Running)("Idle", &SantaStandController::Idle)(
        "Fight", &SantaStandController::Fight)("ButtonPressed", &SantaStandController::ButtonPressed)(
        "ButtonUnpressed", &SantaStandController::ButtonUnpressed);
}

void SantaStandController::Awake() {
    anim = gameObject().GetComponent<Animator>();
    As = gameObject().GetComponent<AudioSource>();
}

// Writes all three flags on each call, so the previous pose is cleared along with setting the new
// one; the callers each pass exactly one true.
void SantaStandController::pose(bool run, bool idle, bool fight) {
    if (!anim) return;
    anim->SetBool("run", run);
    anim->SetBool("idle", idle);
    anim->SetBool("fight", fight);
}

void SantaStandController::Running() { pose(true, false, false); }
void SantaStandController::Idle() { pose(false, true, false); }
void SantaStandController::Fight() { pose(false, false, true); }

void SantaStandController::ButtonPressed() {
    // The flag is static on BadBoyController and shared by the whole scene; while it is false a
    // press shows and plays nothing.
    if (!BadBoyController::_KillBadBody) return;
    SetActiveIfPresent(_Particle, true);
    if (As) As->Play();
}

// Every release schedules its own switch-off; an earlier one is not cancelled by a new press.
void SantaStandController::ButtonUnpressed() { Invoke(&SantaStandController::band, 3.0f); }

// Reached only through the delayed call from ButtonUnpressed, so the effect outlasts the release
// by 3 seconds.
void SantaStandController::band() {
    SetActiveIfPresent(_Particle, false);
    if (As) As->Pause();
}
