#include <gtest/gtest.h>

#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiLayout.h"

using namespace menu_paths;

namespace {
// The menu with the UI system, tapped with the mouse at a control's place on the screen.
struct Pointer : SceneTest {
    Pointer() { addRenderSystems(t.engine, true); }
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

TEST(MenuPointer, DraggingTheShowroomTurnsBothPedestals) {
    Pointer s;
    s.t.engine.prefs().SetInt("privacypolicy", 1);
    s.load(1);
    s.tapAt(kMainMenu + "/Showroom Button");
    ASSERT_TRUE(s.active(kShowroom));
    glm::quat before = s.must(kSleighPedestal).transform.localRotation;
    glm::quat deerBefore = s.must(kDeerPedestal).transform.localRotation;
    Input::setMousePosition({640, 200});
    Input::setMouseButton(0, true);
    s.t.frames(1);
    Input::setMousePosition({700, 200});
    s.t.frames(1);
    Input::setMouseButton(0, false);
    s.t.frames(1);
    EXPECT_LT(glm::dot(before, s.must(kSleighPedestal).transform.localRotation.get()), 0.999f);
    EXPECT_LT(glm::dot(deerBefore, s.must(kDeerPedestal).transform.localRotation.get()), 0.999f);
}
