/*
 * Drives a tap-to-walk figure, a trailing camera rig, an orbit camera and the rotation helpers
 * with simulated input. Three fixtures build a small world apiece; their tests set the mouse,
 * touches or scroll, run frames and compare the resulting transforms. A frame is 0.02 s, and the
 * expected distances and angles are worked out from that step. Input, Screen and Cursor are
 * reached through static calls rather than the fixture's engine, so the fixtures set the screen
 * size they rely on and the tests lift the fingers they put down.
 */
#include <gtest/gtest.h>

#include "dressing/CameraHolder.h"
#include "dressing/CameraMove.h"
#include "dressing/PlayMove.h"
#include "platform/input/Input.h"
#include "platform/object/Rotation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/render/Camera.h"

namespace {
// Degrees between two orientations, precise near zero (acos of a dot product is not).
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The turn that leads from a to b: its vector part is as long as the sine of half the angle,
    // and w is the cosine. Taking w without its sign treats q and -q as the one orientation they
    // are, so the result stays within 0 to 180 degrees.
    glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

// A walker on a wide floor, seen from a camera above and behind it.
struct Walk : ::testing::Test {
    PhysicsTestWorld w;
    Camera* camera = nullptr;
    Object* walker = nullptr;
    PlayMove* move = nullptr;

    void SetUp() override {
        // Taps are given in pixels, so the size has to be fixed for a point such as {640, 715} to
        // lie near the top edge.
        Screen::setSize(1280, 720);
        w.ground();
        Object& eye = w.engine.CreateObject("Camera");
        eye.transform.localPosition = {0, 12, -12};
        // The gaze falls 12 m over 52 m, about 13 degrees, so the floor fills the lower view while
        // rays near the top edge pass over it.
        eye.transform.LookAt({0, 0, 40});  // the top of the view is sky
        camera = eye.AddComponent<Camera>();
        walker = &w.engine.CreateObject("Santa");
        walker->AddComponent<CharacterController>();
        move = walker->AddComponent<PlayMove>();
        move->pointEffect = "Dressing/Tap Marker";
        w.frames(2);
    }

    // Holds the button for one frame. The release gets no frame of its own, so a test that taps
    // twice lets time run in between.
    void tap(glm::vec2 screen) {
        Input::setMousePosition(screen);
        Input::setMouseButton(0, true);
        w.frames(1);
        Input::setMouseButton(0, false);
    }
    void tapOn(glm::vec3 world) { tap(glm::vec2(camera->WorldToScreenPoint(world))); }
    // The marker is looked up by the last part of the `pointEffect` path; null means there is none
    // at the moment.
    Object* marker() { return w.engine.Find("Tap Marker"); }
};
}  // namespace

TEST_F(Walk, ATapThatHitsNothingLeavesTheDestinationAndDirectionAlone) {
    tapOn({6, 0, 6});
    // Copies for an exact comparison later: a tap that misses must not even recompute these
    // values.
    glm::vec3 dest = move->destPoint, dir = move->moveDirection();
    w.seconds(0.6);  // the first marker has gone
    tap({640, 715});  // the sky over the floor
    EXPECT_EQ(move->destPoint, dest);
    EXPECT_EQ(move->moveDirection(), dir);
    EXPECT_EQ(marker(), nullptr) << "no marker for a tap on nothing";
}

TEST_F(Walk, ATapOnTheFloorSendsItThereWithAMarkerForHalfASecond) {
    glm::vec3 target{6, 0, 6};
    tapOn(target);
    EXPECT_NEAR(glm::distance(move->destPoint, target), 0.0f, 0.05f);
    // The walker stands at the origin, so the normalised destination is its heading. For {6, 0, 6}
    // that is about (0.707, 0, 0.707), which at 3 m/s gives 2.12 on x and z; the downward -10 is
    // not scaled with it.
    glm::vec3 n = glm::normalize(move->destPoint - glm::vec3(0, 0, 0));
    EXPECT_NEAR(move->moveDirection().x, n.x * 3, 1e-3f);
    EXPECT_NEAR(move->moveDirection().z, n.z * 3, 1e-3f);
    EXPECT_EQ(move->moveDirection().y, -10.0f);
    ASSERT_NE(marker(), nullptr);
    EXPECT_NEAR(glm::distance(marker()->transform.position(), move->destPoint), 0.0f, 1e-4f);
    EXPECT_EQ(marker()->transform.rotation(), glm::quat(1, 0, 0, 0)) << "unrotated";
    // The two waits bracket the half second: the marker is looked for 0.46 s and then 0.52 s after
    // the frame of the tap.
    w.seconds(0.46);
    EXPECT_NE(marker(), nullptr);
    w.seconds(0.06);
    EXPECT_EQ(marker(), nullptr) << "gone half a second after the tap";
}

TEST_F(Walk, AFingerWalksItAsTheMouseDoesButNotAFingerJoiningAnother) {
    glm::vec2 at = glm::vec2(camera->WorldToScreenPoint({6, 0, 6}));
    Input::touchDown(7, at);
    w.frames(1);
    EXPECT_NEAR(glm::distance(move->destPoint, glm::vec3(6, 0, 6)), 0.0f, 0.05f) << "a lone finger taps";
    // The second finger lands 12 m from the first one's spot, so a destination taken from it could
    // not pass the 0.05 m tolerance.
    Input::touchDown(8, glm::vec2(camera->WorldToScreenPoint({-6, 0, 6})));
    w.frames(1);
    EXPECT_NEAR(glm::distance(move->destPoint, glm::vec3(6, 0, 6)), 0.0f, 0.05f) << "a second finger turns, not walks";
    Input::touchUp(7, at);
    Input::touchUp(8, at);
    w.frames(1);
}

TEST_F(Walk, ItTurnsAtMost360DegreesASecondStopsWithin1Point2AndKeepsItsFacing) {
    // One frame, the tap's own, lies between the two readings, so the turn may be at most 360 *
    // 0.02 = 7.2 degrees.
    glm::quat before = walker->transform.rotation();
    tapOn({-8, 0, 1});  // nearly behind its right shoulder: a long turn
    EXPECT_LE(angleBetween(before, walker->transform.rotation()), 360.0f * 0.02f + 1e-3f);
    // The walk is about 8.06 - 1.2 = 6.9 m, or 2.3 s at 3 m/s, so the figure has long come to rest
    // after 8 s.
    w.seconds(8.0);
    glm::vec3 at = walker->transform.position();
    float left = glm::distance(at, move->destPoint);
    EXPECT_LE(left, PlayMove::kStopDistance + 1e-3f);
    // A frame's step is 3 * 0.02 = 0.06 m. Stopping in the first frame within 1.2 m therefore
    // leaves between about 1.14 and 1.2 m; anything less means it walked on. The factor 1.01
    // allows for rounding.
    EXPECT_GT(left, PlayMove::kStopDistance - 3.0f * 0.02f * 1.01f) << "it stopped as soon as it was close";
    // The direction carries its downward part, which has to go before it can be compared with a
    // level facing.
    glm::vec3 flat(move->moveDirection().x, 0, move->moveDirection().z);
    EXPECT_NEAR(glm::dot(walker->transform.forward(), glm::normalize(flat)), 1.0f, 1e-4f);
    w.seconds(1.0);
    EXPECT_NEAR(glm::distance(walker->transform.position(), at), 0.0f, 1e-4f) << "stays put";
    EXPECT_NEAR(glm::dot(walker->transform.forward(), glm::normalize(flat)), 1.0f, 1e-4f) << "and keeps facing its way";
}

TEST_F(Walk, BeforeAnyTapItFacesTheWorldsForward) {
    walker->transform.localRotation = eulerDegrees({0, 100, 0});
    // At 360 degrees a second, 0.2 s takes 72 of the 100 degrees and leaves 28. The next 0.3 s has
    // room for 108, so the turn must end exactly at the world's forward without overshooting.
    w.seconds(0.2);
    EXPECT_NEAR(angleBetween(walker->transform.rotation(), eulerDegrees({0, 100 - 72, 0})), 0.0f, 0.5f);
    w.seconds(0.3);
    EXPECT_NEAR(angleBetween(walker->transform.rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_EQ(walker->transform.position(), glm::vec3(0.0f)) << "close enough to its own spot: no walking";
}

namespace {
// A rig trailing a target, and the main camera it swings round.
struct Trail : ::testing::Test {
    // Members are initialised in the order they are declared: the engine, the objects made in it,
    // then the component on the rig. Moving one above what it uses would read an object that is
    // not yet built.
    TestEngine t;
    Object& target = t.engine.CreateObject("Santa");
    Object& rig = t.engine.CreateObject("Rig");
    Object& eye = t.engine.CreateObject("Main Camera");
    CameraMove* move = rig.AddComponent<CameraMove>();
    void SetUp() override {
        eye.AddComponent<Camera>();
        eye.transform.localPosition = {0, 2, -5};
        target.transform.localPosition = {10, 0, 0};
        move->focusingTarget = &target;
    }
};
}  // namespace

TEST_F(Trail, MovesAShareOfTheWayToItsTargetEachFrame) {
    t.frames(1);
    // The first frame covers 10 * 0.02 * 0.8 = 0.16 m. The share is taken of what remains, so the
    // rig slows as it nears and the test allows 20 s, 1000 frames, to close the gap.
    EXPECT_NEAR(rig.transform.position().x, 10.0f * 0.02f * 0.8f, 1e-5f);
    t.seconds(20);
    EXPECT_NEAR(rig.transform.position().x, 10.0f, 1e-3f);
    EXPECT_EQ(eye.transform.position(), glm::vec3(0, 2, -5)) << "the camera stays without the right button";
}

TEST_F(Trail, TheRightButtonSwingsTheMainCameraRoundTheRig) {
    // Without a target the rig stays at the origin, so the swing is the sole cause of the camera's
    // movement.
    move->focusingTarget = nullptr;
    Input::setMouseButton(1, true);
    Input::addMouseMotion({10, 0});  // 15 degrees
    t.frames(1);
    glm::quat turn = glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0));
    // The offset turns about the rig's vertical axis: (0, 2, -5) goes to about (-1.29, 2, -4.83),
    // keeping its height and distance. The camera's orientation turns by the same angle, which
    // holds the rig in the same place in the view.
    glm::vec3 want = turn * glm::vec3(0, 2, -5);
    EXPECT_NEAR(glm::distance(eye.transform.position(), want), 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(eye.transform.rotation(), turn), 0.0f, 1e-2f);
    // The button is still down, so the opposite motion is part of the same drag and must undo the
    // first exactly.
    Input::addMouseMotion({-10, 0});
    t.frames(1);
    EXPECT_NEAR(glm::distance(eye.transform.position(), glm::vec3(0, 2, -5)), 0.0f, 1e-4f);
}

TEST_F(Trail, TwoFingersSwingItAsTheRightButtonDoesButOneDoesNot) {
    move->focusingTarget = nullptr;
    Input::touchDown(1, {600, 300});
    t.frames(1);
    Input::touchMove(1, {620, 300});
    t.frames(1);
    EXPECT_EQ(eye.transform.position(), glm::vec3(0, 2, -5)) << "one finger is a tap for the walker";
    Input::touchDown(2, {700, 300});
    // The second finger's landing gets a frame of its own, so that what follows is measured as
    // movement from known positions.
    t.frames(1);
    Input::touchMove(1, {630, 300});
    Input::touchMove(2, {710, 300});  // both 10 px: 15 degrees
    t.frames(1);
    // Two fingers moving 10 px together count as 10 px and not 20; adding them up would swing the
    // camera by 30 degrees.
    glm::vec3 want = glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 2, -5);
    EXPECT_NEAR(glm::distance(eye.transform.position(), want), 0.0f, 1e-4f);
    Input::touchUp(1, {630, 300});
    Input::touchUp(2, {710, 300});
    t.frames(1);
}

namespace {
// The showroom's orbit camera round a held object, on a 1280 x 720 screen.
struct Orbit : ::testing::Test {
    TestEngine t;
    Object& held = t.engine.CreateObject("Stand");
    Object& eye = t.engine.CreateObject("Camera");
    CameraHolder* holder = nullptr;
    void SetUp() override {
        Screen::setSize(1280, 720);
        // The corner that ignores drags grows with the dpi, so its edges in pixels hold for a
        // fixed value only.
        Screen::setDpi(160);
        Cursor::setVisible(true);
        Cursor::setLockState(Cursor::LockMode::None);
        held.transform.localPosition = {0, 1, 0};
        // The angles are set before the component is added because the holder takes its starting
        // yaw and pitch from them.
        eye.transform.localRotation = eulerDegrees({10, 30, 0});
        holder = eye.AddComponent<CameraHolder>();
        holder->Holder = &held;
        t.frames(1);
    }
    void TearDown() override {
        // Some cases change the dpi, which is not part of the fixture's engine and would otherwise
        // carry over.
        Screen::setDpi(96);
    }
    float distance() const { return glm::distance(eye.transform.position(), held.transform.position()); }
    // A frame of dragging with the pointer at `at` (pixels from the bottom left).
    void drag(glm::vec2 at, glm::vec2 motion, int button = 0) {
        Input::setMousePosition(at);
        Input::setMouseButton(button, true);
        Input::addMouseMotion(motion);
        t.frames(1);
    }
    void release() {
        Input::setMouseButton(0, false);
        Input::setMouseButton(1, false);
        t.frames(1);
    }
    // Where the camera sits for the holder's angles and distance.
    void expectPlaced() {
        // The camera stands `currDistance` behind the held object along its own line of sight, so
        // position and orientation must both follow from the same two angles.
        glm::quat q = eulerDegrees({holder->pitch(), holder->yaw(), 0});
        EXPECT_NEAR(glm::distance(eye.transform.position(), held.transform.position() + q * glm::vec3(0, 0, -holder->currDistance)), 0.0f, 1e-3f);
        EXPECT_NEAR(angleBetween(eye.transform.rotation(), q), 0.0f, 1e-2f);
    }
};
}  // namespace

TEST_F(Orbit, StartsFromItsOwnAnglesAtItsDistance) {
    EXPECT_NEAR(holder->yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(holder->pitch(), 10.0f, 1e-3f);
    EXPECT_NEAR(distance(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(holder->prevDistance, 5.0f);
    expectPlaced();
}

TEST_F(Orbit, DragsSwingItRoundExceptFromTheTopLeftCorner) {
    // At 160 dpi the corner reaches 380 px from the left and 250 px from the top: (379, 249) is
    // inside, while 380 across or 250 down is outside. At 400 dpi, 700 px across is still inside
    // and 760 is not. Heights are written as 720 minus the distance from the top because the
    // pointer counts from the bottom.
    struct Case {
        const char* name;
        float dpi;
        glm::vec2 at;  // pixels from the bottom left
        bool moves;
    } cases[] = {
        {"inside the corner", 160, {100, 720 - 100}, false},
        {"just inside the corner", 160, {379, 720 - 249}, false},
        {"right of the corner", 160, {380, 720 - 100}, true},
        {"below the corner", 160, {100, 720 - 250}, true},
        {"the middle", 160, {640, 360}, true},
        {"a 400-dpi corner reaches further", 400, {700, 720 - 400}, false},
        {"past the 400-dpi corner", 400, {760, 720 - 400}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::setDpi(c.dpi);
        // The cases run on from one another, so each compares with the angles it starts from. The
        // four that move lower the pitch by 2.4 degrees apiece, from 10 to 0.4, and stay clear of
        // its limits.
        float yaw = holder->yaw(), pitch = holder->pitch();
        glm::vec3 where = eye.transform.position();
        drag(c.at, {2, 1}, c.moves ? 0 : 1);
        if (c.moves) {
            // Yaw gains 2 * 250 * 0.02 = 10 degrees, while upward motion lowers the pitch by 120 *
            // 0.02 = 2.4.
            EXPECT_NEAR(holder->yaw(), yaw + 2 * 250 * 0.02f, 1e-3f);
            EXPECT_NEAR(holder->pitch(), pitch - 1 * 120 * 0.02f, 1e-3f);
            EXPECT_FALSE(Cursor::visible());
            EXPECT_EQ(Cursor::lockState(), Cursor::LockMode::Locked);
            expectPlaced();
        } else {
            EXPECT_EQ(holder->yaw(), yaw);
            EXPECT_EQ(eye.transform.position(), where);
            EXPECT_TRUE(Cursor::visible());
        }
        release();
        EXPECT_TRUE(Cursor::visible());
        EXPECT_EQ(Cursor::lockState(), Cursor::LockMode::None);
    }
}

TEST_F(Orbit, AFingerDragsItAsTheMouseDoesAndTheCornerHoldsForFingersToo) {
    float yaw = holder->yaw(), pitch = holder->pitch();
    Input::touchDown(3, {100, 720 - 100});  // the corner
    t.frames(1);
    Input::touchMove(3, {104, 720 - 98});
    t.frames(1);
    EXPECT_EQ(holder->yaw(), yaw);
    Input::touchUp(3, {104, 720 - 98});
    t.frames(1);
    Input::touchDown(4, {640, 360});
    t.frames(1);
    // The same (2, 1) px as the mouse drags above, so the same 10 and 2.4 degrees are expected.
    Input::touchMove(4, {642, 361});
    t.frames(1);
    EXPECT_NEAR(holder->yaw(), yaw + 2 * 250 * 0.02f, 1e-3f);
    EXPECT_NEAR(holder->pitch(), pitch - 1 * 120 * 0.02f, 1e-3f);
    expectPlaced();
    Input::touchUp(4, {642, 361});
    t.frames(2);
    EXPECT_TRUE(Cursor::visible()) << "lifting the finger gives the pointer back";
}

TEST_F(Orbit, ThePitchWrapsOnceAndStaysWithinItsLimits) {
    struct Case {
        // One unit of motion is 2.4 degrees, and each case starts where the last ended. From 10,
        // -100 gives 250, held to 80. From 80, 250 gives -520, which one wrap makes -160, held to
        // -20; a second wrap would make it 200 and end at 80 instead. From -20, -400 gives 940,
        // wrapped to 580 and held to 80.
        float motionY, pitch;
    } cases[] = {{-100, 80}, {250, -20}, {-400, 80}, {5, 80 - 12}};
    for (const Case& c : cases) {
        drag({640, 360}, {0, c.motionY});
        EXPECT_NEAR(holder->pitch(), c.pitch, 1e-3f) << c.motionY;
        expectPlaced();
    }
}

TEST_F(Orbit, ANotchOfScrollComesTwoCloserAndTheDistanceSettlesNoCloserThanTwo) {
    struct Step {
        float scroll;
        // The camera starts at 5, and 0.1 of scroll is worth 2. The second notch shows 3 - 2 = 1
        // for one frame; the lower limit of 2 takes hold in the next. Scrolling back then counts
        // from 2 and gives 4.
        float distance;  // the camera's distance after the frame
    } steps[] = {{0.1f, 3.0f}, {0.1f, 1.0f}, {0.0f, 2.0f}, {0.0f, 2.0f}, {-0.1f, 4.0f}};
    for (const Step& s : steps) {
        Input::addScroll(s.scroll);
        t.frames(1);
        EXPECT_NEAR(distance(), s.distance, 1e-4f) << s.scroll;
    }
}

TEST_F(Orbit, WithoutAHolderNothingMovesAndThePointerIsFree) {
    holder->Holder = nullptr;
    glm::vec3 where = eye.transform.position();
    drag({640, 360}, {3, 3});
    Input::addScroll(0.1f);
    t.frames(1);
    EXPECT_EQ(eye.transform.position(), where);
    EXPECT_TRUE(Cursor::visible());
}

TEST(Rotation, EulerAnglesReadBackWhatEulerDegreesTurned) {
    const glm::vec3 rows[] = {{10, 30, 0}, {-20, 170, 5}, {80, -45, -30}, {0, 0, 0}, {45, 180, 0}};
    for (glm::vec3 e : rows) {
        glm::vec3 back = eulerAnglesOf(eulerDegrees(e));
        // Compares the turns and not the numbers, since different angle triples can describe the
        // same orientation, such as a yaw of 180 and one of -180.
        EXPECT_NEAR(angleBetween(eulerDegrees(back), eulerDegrees(e)), 0.0f, 1e-2f) << e.x << " " << e.y << " " << e.z;
    }
    // Looking along the up axis leaves no sideways direction to derive from the two, the case
    // where a plain cross product has zero length.
    EXPECT_NEAR(glm::dot(lookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)), 1.0f, 1e-5f)
        << "looking straight up is still a turn, not NaN";
}
