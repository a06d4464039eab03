/*
 * Holds the separate steps of a delivery, which the drop spots call in the order they need.
 * Arrived comes first, as its result decides whether the delivery takes place at all. The other
 * steps reach the sleigh, the countdown and the music through shared instances and do nothing for
 * those that are absent.
 */
#include "mission/VictorySteps.h"

#include "mission/GameManager.h"
#include "mission/LevelBests.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "mission/SceneObjects.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/object/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"

void StopTaggedPlayer() {
    Object* player = FindWithTag("Player");
    if (!player) return;
    // The tagged object may be one of the sleigh's collider children: stop the body it belongs to.
    if (auto* body = player->GetComponentInParent<Rigidbody>()) body->setVelocity(glm::vec3(0));
}

namespace VictorySteps {

// On is the caller's own flag, taken by reference and cleared on the first accepted entry. The
// sleigh can enter with several colliders, and the later ones then get false, so a delivery is
// recorded once.
bool Arrived(Collider& other, bool& On) {
    if (other.gameObject().tag != "Player" || !On) return false;
    On = false;
    MissionRecord& record = MissionRecord::current();
    record.delivered = true;
    // The record is marked delivered before it is passed on. Without a level name there is nothing
    // to file the bests under, so they stay as they are.
    if (!record.level.empty()) record.bests = KeepLevelBests(other.gameObject().engine().prefs(), record);
    return true;
}

void HaltSleigh(const Ref<Object>& dropSpot, const Ref<Object>& sleighUi) {
    StopTaggedPlayer();
    SetActiveIfPresent(dropSpot, false);
    SetActiveIfPresent(sleighUi, false);
}

void SantaGetsOff(const Ref<Object>& sitting, const Ref<Object>& standing) {
    SetActiveIfPresent(sitting, false);
    SetActiveIfPresent(standing, true);
}

void StopCountdown() {
    // Only clears the flag; the countdown notices it by itself at its next step.
    if (MissionController::instance) MissionController::instance->timeOn = false;
}

float Length(const Ref<PlayableDirector>& director) {
    // Zero for a missing director lets a caller use the result as a delay without a check of its
    // own.
    return director ? static_cast<float>(director->duration()) : 0.0f;
}

void ShowLevelComplete(const Ref<Object>& dialog) {
    GameManager* gm = GameManager::Instance();
    // The sleigh is taken from the GameManager, not by tag, because the tag may sit on one of its
    // collider children.
    if (gm && gm->Sleigh) Destroy(*gm->Sleigh);
    SetActiveIfPresent(dialog, true);
}

void PlayWinMusic() {
    if (PlayerSpawner::instance) PlayerSpawner::instance->AudiochangeWin();
}

}  // namespace VictorySteps
