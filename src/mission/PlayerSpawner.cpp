/*
 * Start publishes the component through the static instance, clears the mission's gift count and
 * moves the manager's sleigh to the level's spawn point. After that the component is driven from
 * outside: addGiftCount copies the current totals to the labels and the mission record, and the
 * Audio methods switch clips or volumes on two separate sources. The labels, sources and clips may
 * each be absent, in which case that part of the work is skipped.
 */
#include "mission/PlayerSpawner.h"

#include <string>

#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/ui/Text.h"
#include "platform/wallet/CoinWallet.h"

void PlayerSpawner::fields(Fields& f) {
    f("_Player", _Player)("_AS", _AS)("_AS1", _AS1)("_AsTimeUp", _AsTimeUp)("_clip", _clip)(
        "GiftperMissionCount", GiftperMissionCount)("GiftCountTotal", GiftCountTotal)(
        "_GiftCountPerMission", _GiftCountPerMission);
}

void PlayerSpawner::methods(Methods& m) {
    m("addGiftCount", &PlayerSpawner::addGiftCount)("AudiochangeWin", &PlayerSpawner::AudiochangeWin)(
        "AudiochangeLost", &PlayerSpawner::AudiochangeLost)("AudiochangeTimeUp", &PlayerSpawner::AudiochangeTimeUp)(
        "AudioBacktoNormal", &PlayerSpawner::AudioBacktoNormal);
}

void PlayerSpawner::Start() {
    instance = this;
    GameManager* gm = GameManager::Instance();
    _Player = gm ? gm->Sleigh : nullptr;
    GiftperMissionCount = 0;
    // The record is shared through MissionRecord::current(), so the count of an earlier run has to
    // be cleared here together with the member.
    MissionRecord::current().gifts = 0;
    if (GiftCountTotal) GiftCountTotal->text = std::to_string(CoinWallet::Balance());
    MissionController* mission = MissionController::instance.get();
    // Without a sleigh, a mission controller or a spawn point, the sleigh keeps the place it
    // already has.
    if (_Player && mission && mission->SpawnPoint) {
        _Player->transform.setPosition(mission->SpawnPoint->transform.position());
        _Player->transform.setRotation(mission->SpawnPoint->transform.rotation());
    }
}

// Adds nothing itself: the caller raises GiftperMissionCount and the wallet balance first, and
// this publishes both.
void PlayerSpawner::addGiftCount() {
    if (GiftCountTotal) GiftCountTotal->text = std::to_string(CoinWallet::Balance());
    if (_GiftCountPerMission) _GiftCountPerMission->text = std::to_string(GiftperMissionCount);
    MissionRecord::current().gifts = GiftperMissionCount;
    if (_AS1) {
        // clip returns null for an index past the end of the list, so a list of two clips gives no
        // pick-up sound here rather than a read out of range.
        _AS1->clip = clip(2);
        _AS1->Play();
    }
}

void PlayerSpawner::AudiochangeWin() {
    if (!_AS) return;
    _AS->clip = clip(0);
    _AS->loop = false;
    _AS->Play();
}

void PlayerSpawner::AudiochangeLost() {
    if (!_AS) return;
    _AS->clip = clip(1);
    _AS->Play();
    _AS->loop = false;
}

// Lowers the mission music under the warning sound, which has a source of its own so that both
// play together.
void PlayerSpawner::AudiochangeTimeUp() {
    if (_AS) _AS->volume = 0.15f;
    if (_AsTimeUp) _AsTimeUp->Play();
}

void PlayerSpawner::AudioBacktoNormal() {
    // A fixed level, not the volume the source had before AudiochangeTimeUp lowered it.
    if (_AS) _AS->volume = 0.26f;
    if (_AsTimeUp) _AsTimeUp->Stop();
}
