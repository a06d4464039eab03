#include "RouteFixture.h"
#include "mission/BadBoyController.h"
#include "platform/physics/Rigidbody.h"

namespace {
struct Troublemakers : Scenario {
    ~Troublemakers() override { BadBoyController::_KillBadBody = false; }
};
}  // namespace

// Level 4's drop spot: Santa on foot meets the troublemakers and, halfway to the door, fights
// them off on his own; nothing of the driving screen (no button to press) shows over the
// cinematic.
TEST_F(Troublemakers, SantaOnFootFightsThemAtTheDropSpot) {
    playLevel(4);
    ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
    t.seconds(1.5);
    Object& trigger = *anywhere("Level 4/DropSpot/Trigger");
    Object& sleigh = *gm().Sleigh;
    glm::vec3 p = trigger.transform.position();
    sleigh.transform.setPositionAndRotation({p.x, 0.3f, p.z}, trigger.transform.rotation());
    sleigh.GetComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    t.seconds(1.5);
    ASSERT_TRUE(MissionRecord::current().delivered);
    ASSERT_TRUE(active("Level 4/DropSpot/SantaStanding"));
    EXPECT_TRUE(BadBoyController::_KillBadBody) << "a troublemaker stands within reach of Santa";
    EXPECT_FALSE(active("Level 4/DropSpot/SantaStanding/Fight Effect"));
    t.seconds(1.0);
    EXPECT_TRUE(active("Level 4/DropSpot/SantaStanding/Fight Effect")) << "the fight, 2.2 s into the cinematic";
    EXPECT_FALSE(active("Canvas/SleighUi"));
    t.seconds(3.0);
    EXPECT_FALSE(active("Level 4/DropSpot/SantaStanding/Fight Effect"));
}

// The newer drop spot of level 3 brings its own camera; it still hides this sleigh's seated Santa
// and the driving controls, and ends on the mission's level-complete card, as every level does.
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
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_TRUE(active("Canvas/LevelComplete/Panel/NextButton"));
}
