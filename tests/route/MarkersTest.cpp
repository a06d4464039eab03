/*
 * Places route markers in the running level 1 scene and checks what each does to the mission, the
 * arrow chain, the vehicle's tuning or the cameras. The volumes stand far above the road, so the
 * tests call the trigger handlers themselves, passing colliders of the real sleigh or of an
 * unrelated object. Components get their references first, and then at least one frame runs before
 * the handlers are called. The arrow tests share the static arrowsProcessor state, while the loop
 * tests compare the vehicle's four engine figures before, during and after a boost.
 */
#include "RouteFixture.h"
#include "mission/CameraPosChange.h"
#include "mission/SleighSettings.h"
#include "mission/SpeedChangerForLoop.h"
#include "mission/arrowsProcessor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/VirtualCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/wallet/CoinWallet.h"

namespace {
const glm::vec3 away{0, 500, 0};  // out of reach of the real sleigh

// The four VehicleController fields that a loop zone changes, compared as one set so that a
// half-applied boost or reset shows up.
struct Tuning {
    float maxspeed, torque, minRpm, maxRpm;
};
// Compares exactly, without a tolerance, because the zone is expected to assign these numbers
// rather than ease towards them. The text in where names the moment that failed, since one test
// calls this several times.
void expectTuning(const VehicleController& v, Tuning want, const char* where) {
    EXPECT_EQ(v.maxspeed, want.maxspeed) << where;
    EXPECT_EQ(v.engineTorque, want.torque) << where;
    EXPECT_EQ(v.minEngineRPM, want.minRpm) << where;
    EXPECT_EQ(v.maxEngineRPM, want.maxRpm) << where;
}
// What the vehicle has once the mission has activated it, and what it must return to after a
// boost.
const Tuning normal{45, 1000, 1500, 5000};
// The boosted rev range begins at 5000, where the normal one ends, so the two sets differ in all
// four fields and cannot be confused.
const Tuning boosted{200, 3000, 5000, 12000};

// Adds an arrow chain to the level 1 scene. Only the tests that call chain() have an
// arrowsProcessor, and cued() depends on it.
struct Markers : Route {
    // A chain of `arrows` arrows and a sleigh that records checkpoints.
    arrowsProcessor& chain(int arrows) {
        Object& root = t.engine.CreateObject("Arrows");
        auto& cue = *root.AddComponent<AudioSource>();
        // With playOnAwake off, a sound heard after set-up was started by the processor and not by
        // the source itself.
        cue.playOnAwake = false;
        cue.clip = AudioClip::Find("Arrow");
        Object& list = t.engine.CreateObject("List", &root);
        for (int i = 0; i < arrows; ++i) t.engine.CreateObject("Arrow " + std::to_string(i), &list);
        auto& p = *root.AddComponent<arrowsProcessor>();
        // The list must be filled and assigned before the frame below, in which the processor
        // shows the first arrow and plays its cue.
        p.arrowObject = &list;
        sleigh().AddComponent<SleighSettings>();
        t.frames(1);
        return p;
    }
    // Arrows are numbered from 0, in the order chain() created them.
    bool shown(int i) { return active("Arrows/List/Arrow " + std::to_string(i)); }
    // Whether the cue sounded since the last look.
    bool cued() {
        // Stopping the source after reading it resets the check: a cue still sounding from the
        // previous arrow would otherwise be counted again for the next one.
        AudioSource& as = *arrowsProcessor::instance->As;
        bool playing = as.isPlaying();
        as.Stop();
        return playing;
    }
};
}  // namespace

TEST_F(Markers, ACheckpointIsRecordedOnceAndAdvancesTheArrowsOnce) {
    arrowsProcessor& arrows = chain(3);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(cued());

    Object& cp = volume("CP", away + glm::vec3(3, 0, 1), "CheckPoint");
    // A quarter turn rather than no rotation, so a checkpoint that forgot to store its rotation
    // would not match by accident.
    cp.transform.setRotation(eulerDegrees({0, 90, 0}));
    Object& gift = volume("Gift", away, "Gift");
    // The references turn false once their objects are destroyed. The loop below tests them before
    // each call, and the end of the test uses them to show that both markers are gone.
    Ref<Object> cpRef = &cp, giftRef = &gift;
    int wallet = CoinWallet::Balance();
    t.frames(1);
    auto* settings = sleigh().GetComponent<SleighSettings>();
    // Both colliders of the sleigh report both markers in the same step.
    for (int part = 0; part < 2; ++part)
        for (Ref<Object>* o : {&giftRef, &cpRef})
            if (*o) settings->OnTriggerEnter(*(*o)->GetComponent<Collider>());
    EXPECT_EQ(gm().checkPointPosition, away + glm::vec3(3, 0, 1));
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // where an exact comparison would not.
    EXPECT_NEAR(glm::dot(gm().checkPointRotation, eulerDegrees({0, 90, 0})), 1.0f, 1e-5f);
    // Two sleigh parts reported the checkpoint, yet the count is 1. A second advance would make it
    // 2 and also reveal the third arrow.
    EXPECT_EQ(arrowsProcessor::arrowInt, 1);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(cued());
    EXPECT_EQ(CoinWallet::Balance(), wallet + 1);
    EXPECT_EQ(PlayerSpawner::instance->GiftperMissionCount, 1);
    EXPECT_FALSE(cpRef);
    EXPECT_FALSE(giftRef);
    (void)arrows;
}

TEST_F(Markers, FourCheckpointsWithThreeArrowsRevealTwoAndThenNothing) {
    chain(3);
    EXPECT_TRUE(cued());
    auto* settings = sleigh().GetComponent<SleighSettings>();
    // Arrow 0 is visible from the start, so checkpoints 0 and 1 reveal arrows 1 and 2 with a cue
    // each. Checkpoints 2 and 3 find nothing left to reveal and stay silent, but arrowInt still
    // counts them and ends at 4.
    for (int i = 0; i < 4; ++i) {
        Object& cp = volume("CP" + std::to_string(i), away + glm::vec3(10.0f * i, 0, 0), "CheckPoint");
        settings->OnTriggerEnter(*cp.GetComponent<Collider>());
        EXPECT_EQ(cued(), i < 2) << "checkpoint " << i;
        t.frames(1);
    }
    EXPECT_EQ(arrowsProcessor::arrowInt, 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown(i)) << i;
}

TEST_F(Markers, AChainWithNoArrowsShowsAndPlaysNothing) {
    chain(0);
    EXPECT_FALSE(cued());
    // Advancing an empty chain must neither index into the list nor play the cue.
    arrowsProcessor::instance->NextArrow();
    EXPECT_FALSE(cued());
}

TEST_F(Markers, ALoopBoostsWhileInsideAndNormalisesAfterEvenWhenTouchedEarly) {
    Object& zone = volume("Loop", away);
    auto& loop = *zone.AddComponent<SpeedChangerForLoop>();
    t.frames(1);
    // Touched before the mission has its vehicle reference: nothing to tune yet.
    ASSERT_FALSE(gm().SleighController);
    loop.OnTriggerStay(sleighPart("Body"));
    EXPECT_FALSE(loop.SleighController);
    t.seconds(1.2);
    VehicleController& v = *gm().SleighController;
    expectTuning(v, normal, "activated");

    // This second touch both fetches the missing vehicle reference and applies the boost, within
    // the one call.
    loop.OnTriggerStay(sleighPart("Body"));
    EXPECT_EQ(loop.SleighController.get(), &v) << "refilled from the mission";
    expectTuning(v, boosted, "inside");
    loop.OnTriggerExit(sleighPart("Body"));
    expectTuning(v, normal, "after");
}

TEST_F(Markers, PartsLeavingOneByOneAreReboostedUntilTheLastLeaves) {
    Object& zone = volume("Loop", away);
    auto& loop = *zone.AddComponent<SpeedChangerForLoop>();
    t.seconds(1.2);
    VehicleController& v = *gm().SleighController;
    Collider& body = sleighPart("Body");
    Collider& seat = sleighPart("Seat");
    loop.OnTriggerStay(body);
    loop.OnTriggerStay(seat);
    // One part leaving normalises at once, although the seat is still inside. No count of parts is
    // needed, because the seat's next stay event boosts again.
    loop.OnTriggerExit(body);
    expectTuning(v, normal, "first part left");
    loop.OnTriggerStay(seat);  // the next physics step, the seat still inside
    expectTuning(v, boosted, "seat still inside");
    loop.OnTriggerExit(seat);
    expectTuning(v, normal, "all left");

    // A colliderless tag (a gift flying through) neither boosts nor normalises.
    Object& other = volume("Stone", away + glm::vec3(50, 0, 0));
    loop.OnTriggerStay(*other.GetComponent<Collider>());
    expectTuning(v, normal, "other collider");
}

// No leave event comes when the sleigh is put back at a checkpoint from inside the loop or the
// zone is switched off with it inside: the zone normalises on its own.
TEST_F(Markers, ASleighTakenOutWithoutALeaveIsNotLeftBoosted) {
    Object& zone = volume("Loop", away);
    auto& loop = *zone.AddComponent<SpeedChangerForLoop>();
    t.seconds(1.2);
    VehicleController& v = *gm().SleighController;
    loop.OnTriggerStay(sleighPart("Body"));
    expectTuning(v, boosted, "inside");
    // Frames without a stay event stand in for a sleigh that was moved away, and the zone must
    // notice the silence by itself.
    t.frames(2);
    expectTuning(v, normal, "no stay for a step");

    loop.OnTriggerStay(sleighPart("Body"));
    // Checked with no frame in between: a zone that is switched off gets no later update in which
    // to restore the tuning, so it has to happen during the deactivation.
    zone.SetActive(false);
    expectTuning(v, normal, "zone switched off");
}

TEST_F(Markers, ACameraZoneSwitchesToItsCameraForThePlayerOnly) {
    Object& rig = t.engine.CreateObject("Rig");
    Object& vmain = t.engine.CreateObject("VMain", &rig);
    Object& follow = t.engine.CreateObject("Follow", &rig);
    Object& vcam = t.engine.CreateObject("VCam", &rig);
    vcam.AddComponent<VirtualCamera>();
    // Only Follow is active at first, the state that leaving the zone must bring back.
    vmain.SetActive(false);
    vcam.SetActive(false);
    Object& zone = volume("Zone", away);
    auto& change = *zone.AddComponent<CameraPosChange>();
    change._VMainCamera = &vmain;
    change.SleighCam = &follow;
    change._VirtualCamera = &vcam;
    t.frames(1);
    // The virtual camera is aimed at the sleigh on the first frame, while its object is still
    // inactive.
    EXPECT_EQ(vcam.GetComponent<VirtualCamera>()->LookAt.get(), &sleigh());

    Object& stranger = volume("Stranger", away + glm::vec3(50, 0, 0));
    change.OnTriggerEnter(*stranger.GetComponent<Collider>());
    EXPECT_TRUE(follow.activeSelf());
    EXPECT_FALSE(vcam.activeSelf());

    change.OnTriggerEnter(sleighPart("Body"));
    EXPECT_TRUE(vcam.activeSelf());
    EXPECT_TRUE(vmain.activeSelf());
    EXPECT_FALSE(follow.activeSelf());
    // A stranger leaving must not end the shot while the sleigh is still inside.
    change.OnTriggerExit(*stranger.GetComponent<Collider>());
    EXPECT_TRUE(vcam.activeSelf());
    change.OnTriggerExit(sleighPart("Body"));
    EXPECT_FALSE(vcam.activeSelf());
    EXPECT_FALSE(vmain.activeSelf());
    EXPECT_TRUE(follow.activeSelf());
}
