// The dressing where players meet it: the start and menu scenes' sky, the menu's walk-around,
// the levels' snowploughs and the exposure panel (the showroom's orbit camera is tested with
// the menu's pointer).
#include <gtest/gtest.h>

#include "app/Systems.h"
#include "dressing/AsteroidBeltOrbit.h"
#include "dressing/IntensityControl.h"
#include "dressing/ObjectMover.h"
#include "dressing/Orbit2D.h"
#include "dressing/ParralaxItem.h"
#include "dressing/PlayMove.h"
#include "mission/Autopilot.h"
#include "platform/object/Time.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/object/Rotation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"
#include "scenario/ScenarioFixture.h"

using namespace menu_paths;

namespace {
// A scene on every system (physics, headless render and UI, audio), the player's consent given.
struct Played : SceneTest {
    Played() {
        Screen::setSize(1280, 720);
        addSystems(t.engine);
        t.engine.prefs().SetInt("privacypolicy", 1);
    }

    void tap(glm::vec2 at) {
        Input::setMousePosition(at);
        Input::setMouseButton(0, true);
        t.frames(1);
        Input::setMouseButton(0, false);
        t.frames(1);
    }
    template <class T>
    size_t count() const {
        size_t n = 0;
        for (auto& root : t.engine.roots()) n += root->GetComponentsInChildren<T>().size();
        return n;
    }
};
}  // namespace

TEST(Placement, TheStartAndMenuSkiesCarryTheCrystalBeltDriftingSnowAndSparkles) {
    for (int scene : {0, 1}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Played s;
        s.load(scene, 3);
        EXPECT_TRUE(s.t.engine.content().errors().empty()) << s.t.engine.content().errors().front();
        EXPECT_EQ(s.count<AsteroidBeltOrbit>(), 110u);
        EXPECT_GE(s.count<ParralaxItem>(), 30u);
        EXPECT_EQ(s.count<Orbit2D>(), 2u);
        Object& belt = s.must("Night Sky/Crystal Belt");
        glm::quat before = belt.transform.rotation();
        s.t.frames(10);
        EXPECT_LT(std::fabs(glm::dot(before, belt.transform.rotation())), 0.99999f) << "the belt is turning";
    }
}

TEST(Placement, TappingTheMenuSnowWalksSantaThereAndTheButtonsDoNot) {
    Played s;
    s.load(1, 3);
    auto& walker = s.get<PlayMove>("Menu Stage/Santa");
    glm::vec3 home = walker.destPoint;
    // A button: the ray under it finds no yard, and the button does its own work.
    s.tap(UiLayout::screenRectOf(s.must(kMainMenu + "/Tutorial Button")).center());
    EXPECT_EQ(walker.destPoint, home);
    EXPECT_TRUE(s.active(kCanvas + "/Tutorial Choice"));

    glm::vec3 spot = s.must("Menu Stage").transform.position() + glm::vec3(1.0f, 0, -2.9f);  // in front, right of the plinth
    s.tap(glm::vec2(Camera::main()->WorldToScreenPoint(spot)));
    EXPECT_NEAR(glm::distance(walker.destPoint, spot), 0.0f, 0.1f);
    s.t.seconds(4);
    EXPECT_LE(glm::distance(walker.transform().position(), walker.destPoint), PlayMove::kStopDistance + 0.05f);
}

TEST(Placement, TheShowroomReindeerPlaysItsOwnIdle) {
    Played s;
    s.load(1, 3);
    s.tap(UiLayout::screenRectOf(s.must(kMainMenu + "/Showroom Button")).center());
    s.t.frames(2);
    auto* deer = s.must(kDeerPedestal).GetComponentInChildren<Animation>();
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->playingClip(), "idle1 for forth") << "the female reindeer, shown first, at rest";
}

namespace {
struct Ploughs : Scenario {};
}  // namespace

TEST_F(Ploughs, TheTeamsGaitFollowsTheSleigh) {
    addAutopilot(t.engine);
    playLevel(1);
    Object& team = *gm().Sleigh->Find("Team/Left Reindeer");
    auto* gait = team.GetComponent<Animator>();
    ASSERT_NE(gait, nullptr);
    t.frames(10);
    EXPECT_EQ(gait->currentStateName(), "Idle");
    t.seconds(10);
    EXPECT_GE(gait->GetInteger("Speed"), 1);
    EXPECT_NE(gait->currentStateName(), "Idle") << "walking or faster once the sleigh is under way";
}

// A plough runs out onto the shoulder of levels 1 to 3 and shoves a sleigh standing in its way.
TEST_F(Ploughs, AShuttlingPloughShovesTheSleighOnTheLevels) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Time::setTimeScale(1);
        playLevel(level);
        ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
        Object* plough = anywhere("Level " + std::to_string(level) + "/Ploughs/Snowplough 1");
        ASSERT_NE(plough, nullptr);
        auto* mover = plough->GetComponent<ObjectMover>();
        ASSERT_NE(mover, nullptr);
        t.frames(60);  // the vehicle is tuned and waiting; the plough still waits at the roadside

        // The sleigh parked along the road, its side where the blade will stop.
        glm::vec3 forward = plough->transform.forward();
        glm::vec3 far = plough->transform.position() + mover->_FowardMovement;
        Object& sleigh = *gm().Sleigh;
        auto* body = sleigh.GetComponent<Rigidbody>();
        glm::vec3 along = glm::cross(glm::vec3(0, 1, 0), forward);
        sleigh.transform.setPositionAndRotation(far + forward * 1.9f + glm::vec3(0, 0.1f, 0), lookRotation(along));
        body->setIsKinematic(true);
        body->setIsKinematic(false);

        float before = 0, most = 0;
        for (int i = 0; i < 300; ++i) {  // 6 s: the plough's run out to its far point
            t.frames(1);
            float push = glm::dot(body->velocity(), forward);
            if (i < 40) before = std::max(before, std::fabs(push));
            most = std::max(most, push);
        }
        EXPECT_LT(before, 0.5f) << "standing still until the blade arrives";
        EXPECT_GT(most, 8.0f) << "10 m/s along the plough's forward, less what the runners already took";
        EXPECT_LT(most, 12.0f) << "one shove, not one per part of the sleigh";
    }
}

TEST_F(Ploughs, F3ShowsAndHidesTheSkyExposurePanel) {
    playLevel(2);
    ASSERT_FALSE(active("Sky Exposure"));
    Input::setKey(Key::F3, true);
    t.frames(1);
    Input::setKey(Key::F3, false);
    t.frames(1);
    EXPECT_TRUE(active("Sky Exposure"));
    Input::setKey(Key::F3, true);
    t.frames(1);
    Input::setKey(Key::F3, false);
    t.frames(1);
    EXPECT_FALSE(active("Sky Exposure"));
}
