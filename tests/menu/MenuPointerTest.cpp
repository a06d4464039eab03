/*
 * Drives the menu with simulated mouse input, so layout, hit testing and the controls are tested
 * together. Unlike SceneTest::click, which calls the button directly, a tap here goes to screen
 * coordinates and must find the control there.
 */
#include <gtest/gtest.h>

#include "dressing/CameraHolder.h"
#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiLayout.h"

using namespace menu_paths;

namespace {
// The menu with the UI system, tapped with the mouse at a control's place on the screen.
struct Pointer : SceneTest {
    // Adds the systems that turn mouse input into presses; SceneTest alone does not add them.
    Pointer() { addRenderSystems(t.engine, true); }
    // The place is worked out at the moment of the tap, so the control must already be laid out.
    // Press and release fall in separate frames, so that both changes are seen.
    void tapAt(const std::string& path) {
        glm::vec2 p = UiLayout::screenRectOf(must(path)).center();
        Input::setMousePosition(p);
        Input::setMouseButton(0, true);
        t.frames(1);
        Input::setMouseButton(0, false);
        t.frames(2);
    }
};
}  // namespace

TEST(MenuPointer, TapsReachTheControlsWhereTheyAreDrawn) {
    Pointer s;
    s.load(1);
    s.tapAt(kPrivacy + "/Box/Accept Button");
    EXPECT_EQ(s.prefInt("privacypolicy"), 1);
    EXPECT_TRUE(s.active(kMainMenu));

    s.tapAt(kMainMenu + "/Play Button");
    ASSERT_TRUE(s.active(kCanvas + "/Level Selection"));
    s.tapAt(kCanvas + "/Level Selection/Box/Level 5");
    EXPECT_EQ(s.prefInt("LS"), 4);
    s.tapAt(kCanvas + "/Time Of Day/Box/Day Button");
    EXPECT_EQ(s.t.engine.activeScene(), 2);
}

// The showroom's drag swings its orbit camera round both stands (the models stay as they are),
// and the wheel brings it closer.
TEST(MenuPointer, TheShowroomOrbitsItsCameraUnderADragAndZoomsWithTheWheel) {
    Pointer s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    s.load(1);
    s.tapAt(kMainMenu + "/Showroom Button");
    ASSERT_TRUE(s.active(kShowroom));
    auto& orbit = s.get<CameraHolder>("Showroom Stage/Showroom Camera");
    EXPECT_EQ(Camera::main(), s.must("Showroom Stage/Showroom Camera").GetComponent<Camera>());
    glm::quat pedestal = s.must(kSleighPedestal).transform.localRotation;
    float yaw = orbit.yaw();
    Input::setMousePosition({640, 200});
    Input::setMouseButton(0, true);
    // The button goes down one frame before the mouse moves, so the motion arrives during a drag
    // already under way.
    s.t.frames(1);
    Input::addMouseMotion({60, 0});
    s.t.frames(1);
    Input::setMouseButton(0, false);
    s.t.frames(1);
    // The yaw grows by motion * xRotate * 0.02, so 60 units of motion add 1.2 * xRotate.
    EXPECT_NEAR(orbit.yaw(), yaw + 60 * orbit.xRotate * 0.02f, 1e-3f);
    EXPECT_EQ(s.must(kSleighPedestal).transform.localRotation.get(), pedestal);
    float distance = orbit.currDistance;
    // A scroll of 0.1 shortens the distance by 2.0, which is 20 for each unit of scroll.
    Input::addScroll(0.1f);
    s.t.frames(2);
    EXPECT_NEAR(orbit.currDistance, distance - 2.0f, 1e-4f);
    EXPECT_TRUE(Cursor::visible());
}
