/*
 * Turns presses on the vehicle's touch controls into the seated Santa's poses and calls. Start
 * publishes the component as instance, and the handler connected by LinkTouchControlsToSanta sends
 * each press to Running and each release to Stopping. The two poses are separate animator flags,
 * so both methods write the pair together to keep them opposite.
 */
#include "mission/SantaController.h"

#include <random>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"
#include "platform/vehicle/VehiclePackage.h"

void SantaController::fields(Fields& f) { f("_SantaAnim", _SantaAnim)("AS", AS)("_AudioClip", _AudioClip); }

void SantaController::methods(Methods& m) {
    m("Running", &SantaController::Running)("Stopping", &SantaController::Stopping);
}

void SantaController::Start() {
    instance = this;
    // Replaces whatever fields put into AS and _SantaAnim with the components on this object.
    AS = gameObject().GetComponent<AudioSource>();
    _SantaAnim = gameObject().GetComponent<Animator>();
    if (AS) AS->loop = true;
}

void SantaController::Running() {
    if (_SantaAnim) {
        _SantaAnim->SetBool("Riding", true);
        _SantaAnim->SetBool("Sitting", false);
    }
    // An empty list must leave here: size() is unsigned, so size() - 1 would wrap around to a huge
    // upper bound for the draw below.
    if (!AS || _AudioClip.empty()) return;
    AS->volume = 0.2f;
    std::uniform_int_distribution<size_t> pick(0, _AudioClip.size() - 1);
    AS->clip = _AudioClip[pick(gameObject().engine().random())];
    if (!AS->isPlaying()) AS->Play();
}

void SantaController::Stopping() {
    if (!_SantaAnim) return;
    _SantaAnim->SetBool("Riding", false);
    _SantaAnim->SetBool("Sitting", true);
}

void LinkTouchControlsToSanta(Engine& engine) {
    // Told after a press has set the control's flag and before a release clears it.
    VehiclePackage::of(engine).pressChanged.connect([](VehicleTouchControl&, bool pressed) {
        // Looked up on each press rather than captured, so the handler can be connected before a
        // Santa exists and follows whichever one started last.
        SantaController* santa = SantaController::instance.get();
        if (!santa) return;
        if (pressed)
            santa->Running();
        else
            santa->Stopping();
    });
}
