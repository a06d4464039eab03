/*
 * Ends the tutorial when something tagged "Player" enters: the sound and the preference come at
 * once, the return to the menu through a delayed Mainmenu.
 */
#include "mission/TutorialFinalTrigger.h"

#include "core/PrefKeys.h"
#include "mission/utilityButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider.h"

void TutorialFinalTrigger::fields(Fields& f) { f("AS", AS); }

void TutorialFinalTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    Invoke(&TutorialFinalTrigger::Mainmenu, 3.0f);
    // With its own collider off, a second part of the sleigh entering cannot schedule another
    // return or restart the sound.
    if (auto* own = gameObject().GetComponent<Collider>()) own->SetEnabled(false);
    if (AS) AS->Play();
    Prefs::Set(PrefKeys::Tutorial, 1);
}

void TutorialFinalTrigger::Mainmenu() {
    if (utilityButtons::instance) utilityButtons::instance->_mainmenu();
}
