/*
 * Checks that a touched gift adds one to the mission count and to the wallet, whichever component
 * reports it. The gift's own CollectGift receives the sleigh's collider, while the sleigh's
 * GiftCollectorForSleigh receives the gift's. Both reports can arrive for one touch, so the first
 * must use the gift up. Tests call the triggers directly and run a frame before they look for
 * removed gifts.
 */
#include "mission/CollectGift.h"
#include "mission/GiftCollectorForSleigh.h"
#include "mission/MissionFixture.h"
#include "mission/PlayerSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/wallet/CoinWallet.h"

namespace {
struct Gifts : MissionFixture {
    void SetUp() override {
        // Paid in before the level loads, so the wallet label starts at 5 while the mission count
        // starts at 0; this keeps the two totals apart.
        CoinWallet::Add(5);
        startLevel1();
    }
    Object& gift(const std::string& name) { return *anywhere("Level 1/" + name); }
    Collider& collider(Object& o) { return *o.GetComponent<Collider>(); }
    Collider& sleighBody() { return collider(*gm().Sleigh); }
    GiftCollectorForSleigh& collector() { return *gm().Sleigh->GetComponent<GiftCollectorForSleigh>(); }
    int count() { return PlayerSpawner::instance->GiftperMissionCount; }
};
}  // namespace

TEST_F(Gifts, TwoGiftsCountTwiceInTheMissionAndTheWallet) {
    EXPECT_EQ(label("Canvas/GiftTotal"), "5");
    gift("Gift A").GetComponent<CollectGift>()->OnTriggerEnter(sleighBody());
    collector().OnTriggerEnter(collider(gift("Gift B")));
    frames(1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(CoinWallet::Balance(), 7);
    EXPECT_EQ(label("Canvas/GiftTotal"), "7");
    EXPECT_EQ(label("Canvas/GiftMission"), "2");
    EXPECT_EQ(anywhere("Level 1/Gift A"), nullptr) << "collected gifts are removed";
    EXPECT_EQ(anywhere("Level 1/Gift B"), nullptr);
    AudioSource& chime = *PlayerSpawner::instance->_AS1;
    EXPECT_EQ(chime.clip, AudioClip::Find("Gift"));
    EXPECT_TRUE(chime.isPlaying());
    EXPECT_EQ(MissionRecord::current().gifts, 2);
}

// The sleigh's collector and the gift's own trigger both see the same touch; in either order,
// and for every collider of the sleigh, the gift counts once.
TEST_F(Gifts, AGiftReportedByBothTriggersCountsOnce) {
    // Taken before the first report: a collected gift's components no longer answer GetComponent.
    Collider& a = collider(gift("Gift A"));
    CollectGift& ownA = *gift("Gift A").GetComponent<CollectGift>();
    Collider& b = collider(gift("Gift B"));
    CollectGift& ownB = *gift("Gift B").GetComponent<CollectGift>();
    Collider& reindeer = collider(*gm().Sleigh->Find("Reindeer"));

    // Six reports arrive for two gifts, two for A and four for B, with no frame between them. Only
    // the first for each may count, which makes the balance 5 + 2 = 7.
    ownA.OnTriggerEnter(sleighBody());
    collector().OnTriggerEnter(a);
    collector().OnTriggerEnter(b);
    ownB.OnTriggerEnter(sleighBody());
    ownB.OnTriggerEnter(reindeer);
    collector().OnTriggerEnter(b);
    frames(1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(CoinWallet::Balance(), 7);
}

TEST_F(Gifts, SantaOnFootCollectsAndOtherTagsDoNot) {
    Object& walker = engine.CreateObject("Santa");
    Collider& feet = *walker.AddComponent<BoxCollider>();
    Object& a = gift("Gift A");
    walker.tag = "Untagged";
    // The refused touch must leave the gift uncollected, because the same gift is touched again
    // below with only the tag changed.
    a.GetComponent<CollectGift>()->OnTriggerEnter(feet);
    EXPECT_EQ(count(), 0);
    walker.tag = "StantaStanding";
    a.GetComponent<CollectGift>()->OnTriggerEnter(feet);
    EXPECT_EQ(count(), 1);
    collector().OnTriggerEnter(feet);  // not a gift
    EXPECT_EQ(count(), 1);
}
