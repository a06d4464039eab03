#include "mission/GiftPickup.h"

#include "mission/CollectGift.h"
#include "mission/GameManager.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "platform/object/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/wallet/CoinWallet.h"

namespace GiftPickup {

bool Claim(Object& gift) {
    if (gift.destroyed() || !gift.activeInHierarchy()) return false;
    // Once the delivery has begun the mission is decided: Santa walking past the gift he brings,
    // or the sleigh rolling on, collects nothing more.
    if (MissionRecord::current().delivered) return false;
    if (auto* own = gift.GetComponent<CollectGift>()) {
        if (!own->On) return false;
        own->On = false;
    }
    return true;
}

void Collect(Object& gift) {
    CoinWallet::Add(1);
    PlayerSpawner* spawner = PlayerSpawner::instance.get();
    if (spawner) {
        ++spawner->GiftperMissionCount;
        spawner->addGiftCount();
    }
    GameManager* gm = GameManager::Instance();
    if (gm && gm->giftparticle) {
        gm->giftparticle->transform().setPosition(gift.transform.position());
        gm->giftparticle->Play(true);
    }
    Destroy(gift);
}

}  // namespace GiftPickup
