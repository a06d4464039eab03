#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "support/ScreenRects.h"

using namespace menu_paths;

// The menu's screens hold their shape from 4:3 to 21:9 and upright: every piece on the screen,
// none over another, and each dialog whole.
namespace {
const std::vector<glm::ivec2> kScreens = {{800, 600}, {1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}, {600, 1000}};

// The screen's own pieces (its live children) and the gift balance, each on the screen and
// clear of the others.
void expectLaidOut(SceneTest& s, const std::string& screen) {
    std::vector<std::pair<std::string, UiRect>> pieces = {{"Gift Balance", UiLayout::screenRectOf(s.must(kCanvas + "/Gift Balance"))}};
    for (const std::string& name : s.children(screen))
        if (s.active(screen + "/" + name)) pieces.push_back({name, UiLayout::screenRectOf(s.must(screen + "/" + name))});
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(onTheScreen(pieces[i].second)) << screen << ": " << pieces[i].first << " " << describe(pieces[i].second);
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(overlap(pieces[i].second, pieces[j].second))
                << screen << ": " << pieces[i].first << " " << describe(pieces[i].second) << " over " << pieces[j].first << " "
                << describe(pieces[j].second);
    }
}
}  // namespace

TEST(MenuLayout, EveryScreenAndDialogFitsFromFourByThreeToUpright) {
    for (glm::ivec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SceneTest s;
        s.t.engine.prefs().SetInt("privacypolicy", 1);
        Screen::setSize(size.x, size.y);
        s.load(1);
        expectLaidOut(s, kMainMenu);
        ASSERT_TRUE(s.click(kMainMenu + "/Showroom Button"));
        s.t.frames(2);
        expectLaidOut(s, kShowroom);
        for (const char* dialog : {"Level Selection", "Time Of Day", "Tutorial Choice", "Quit Dialog", "Privacy Panel",
                                   "Policy Document", "Daily Reward", "Settings Panel"}) {
            Object& panel = s.must(kCanvas + "/" + dialog);
            panel.SetActive(true);
            s.t.frames(1);
            UiRect box = UiLayout::screenRectOf(s.must(kCanvas + "/" + dialog + "/Box"));
            EXPECT_TRUE(onTheScreen(box)) << dialog << " " << describe(box);
            panel.SetActive(false);
        }
    }
    Screen::setSize(1280, 720);
}
