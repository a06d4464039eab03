#include "RouteFixture.h"
#include "mission/BadBoyController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace {
struct Troublemakers : Scenario {
    ~Troublemakers() override { BadBoyController::_KillBadBody = false; }
};
}  // namespace

// Level 4's drop spot: Santa on foot meets the troublemakers; the fight button shows up with the
// delivery and fights while one of them is within reach.
TEST_F(Troublemakers, SantaOnFootFightsThemAtTheDropSpot) {
    playLevel(4);
    ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
    t.seconds(1.5);
    EXPECT_FALSE(active("Level 4/FightUi"));
    Object& trigger = *anywhere("Level 4/DropSpot/Trigger");
    Object& sleigh = *gm().Sleigh;
    glm::vec3 p = trigger.transform.position();
    sleigh.transform.setPositionAndRotation({p.x, 0.3f, p.z}, trigger.transform.rotation());
    sleigh.GetComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    t.seconds(1.5);
    ASSERT_TRUE(MissionRecord::current().delivered);
    ASSERT_TRUE(active("Level 4/DropSpot/SantaStanding"));
    EXPECT_TRUE(active("Level 4/FightUi"));
    EXPECT_TRUE(BadBoyController::_KillBadBody) << "a troublemaker stands within reach of Santa";

    Button& fight = *anywhere("Level 4/FightUi/Holder/FightButton")->GetComponent<Button>();
    fight.onPress.Invoke();
    EXPECT_TRUE(active("Level 4/DropSpot/SantaStanding/Fight Effect"));
    fight.onRelease.Invoke();
    t.seconds(2.9);
    EXPECT_TRUE(active("Level 4/DropSpot/SantaStanding/Fight Effect"));
    t.seconds(0.2);
    EXPECT_FALSE(active("Level 4/DropSpot/SantaStanding/Fight Effect"));
}

// The newer drop spot of level 3 brings its own camera and panel; it still hides this sleigh's
// seated Santa and the driving controls, and its own panel offers the next level.
TEST_F(Troublemakers, TheNewerDropSpotSwapsTheSantasAndShowsItsOwnPanel) {
    playLevel(3);
    t.seconds(1.5);
    Object& seated = *gm().Sleigh->Find("SantaSitting");
    Object& trigger = *anywhere("Level 3/DropSpot/Trigger");
    glm::vec3 p = trigger.transform.position();
    gm().Sleigh->transform.setPositionAndRotation({p.x, 0.3f, p.z}, trigger.transform.rotation());
    gm().Sleigh->GetComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    t.seconds(1);
    ASSERT_TRUE(MissionRecord::current().delivered);
    EXPECT_FALSE(seated.activeSelf());
    EXPECT_TRUE(active("Level 3/DropSpot/SantaStanding"));
    EXPECT_TRUE(active("Level 3/DropSpot/CineCam"));
    EXPECT_FALSE(active("Canvas/SleighUi")) << "no pausing in the middle of the cinematic";
    t.seconds(5);
    EXPECT_TRUE(active("Level 3/Complete/Panel"));
    EXPECT_TRUE(anywhere("Level 3/Complete/Panel/Box/NextButton"));
}
