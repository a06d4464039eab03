#include "ScenarioFixture.h"
#include "mission/DeliveryTrigger.h"
#include "mission/DeliveryTriggerNew.h"
#include "mission/GameOver.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/wallet/CoinWallet.h"

// Once the sleigh is at the drop spot the mission is decided: whichever kind of drop spot the
// level has, the sleigh stands still through the cinematic with the keys held, and nothing is
// collected or crashed into any more.
namespace {

struct DeliveryHalt : Scenario {
    static void releaseKeys() {
        Input::setKey(Key::Up, false);
        Input::setKey(Key::Right, false);
    }
    void TearDown() override { releaseKeys(); }
};

TEST_F(DeliveryHalt, TheSleighStandsStillAndNothingCountsAfterTheDelivery) {
    struct Case {
        int level;
        bool newKind;  // a DeliveryTriggerNew at its drop spot, else a DeliveryTrigger
    } cases[] = {{1, false}, {3, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Time::setTimeScale(1);
        playLevel(c.level);
        const std::string level = "Level " + std::to_string(c.level);
        Object& spot = *anywhere(level + "/DropSpot");
        Object& trigger = *anywhere(level + "/DropSpot/Trigger");
        ASSERT_TRUE(c.newKind ? bool(trigger.GetComponent<DeliveryTriggerNew>()) : bool(trigger.GetComponent<DeliveryTrigger>()));
        t.seconds(1.5);  // the sleigh can be driven

        // Driving in on the keyboard, and pressing on once there.
        Object& sleigh = *gm().Sleigh;
        Rigidbody& body = *sleigh.GetComponent<Rigidbody>();
        sleigh.transform.setPositionAndRotation(spot.transform.TransformPoint({0, 0.3f, -30}), spot.transform.rotation());
        body.setVelocity(spot.transform.forward() * 10.0f);
        Input::setKey(Key::Up, true);
        for (int i = 0; i < 250 && !MissionRecord::current().delivered; ++i) t.frames(1);
        ASSERT_TRUE(MissionRecord::current().delivered);
        Input::setKey(Key::Right, true);

        const glm::vec3 stopped = sleigh.transform.position();
        const int gifts = MissionRecord::current().gifts, balance = CoinWallet::Balance();
        const int crashes = MissionRecord::current().crashes;
        t.seconds(0.5);
        // A gift and an obstacle land on the halted sleigh.
        Object* gift = anywhere(level + "/Gifts/Gift 3");
        Object* rock = anywhere(level + "/Obstacles")->children().front().get();
        ASSERT_TRUE(gift && rock && rock->GetComponentInChildren<GameOver>());
        gift->transform.setPosition(sleigh.transform.position() + glm::vec3(0, 1.2f, 0));
        rock->transform.setPosition(sleigh.transform.position());
        float moved = 0;
        for (int i = 0; i < 500; ++i) {
            t.frames(1);
            if (!gm().Sleigh) break;  // the cinematic is over
            glm::vec3 d = gm().Sleigh->transform.position() - stopped;
            moved = std::max(moved, glm::length(glm::vec2(d.x, d.z)));
        }
        EXPECT_FALSE(gm().Sleigh);
        EXPECT_LT(moved, 0.05f) << "halted through the cinematic";
        EXPECT_EQ(MissionRecord::current().gifts, gifts) << "no gift counted after the delivery";
        EXPECT_EQ(CoinWallet::Balance(), balance);
        EXPECT_EQ(MissionRecord::current().crashes, crashes) << "no crash after the delivery";
        EXPECT_EQ(MissionStatus(MissionRecord::current()), "delivered");
        releaseKeys();
    }
}

}  // namespace
