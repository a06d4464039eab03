#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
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

// An object draws one graphic (its first Image or Text): a label and its backdrop on one object
// would show as an empty bar. No screen of the game is built that way.
TEST(MenuLayout, NoObjectCarriesTwoGraphics) {
    std::vector<std::string> doubled;
    std::function<void(const Object&, const std::string&)> walk = [&](const Object& o, const std::string& path) {
        int graphics = 0;
        for (auto& c : o.components()) graphics += dynamic_cast<const Graphic*>(c.get()) != nullptr;
        if (graphics > 1) doubled.push_back(path);
        for (auto& child : o.children()) walk(*child, path + "/" + child->name);
    };
    for (int scene : {0, 1, 2}) {
        SceneTest s;
        s.load(scene);
        for (auto& root : s.t.engine.roots()) walk(*root, root->name);
        if (scene == 2)
            for (const char* level : {"Levels/1", "Levels/2", "Levels/3", "Levels/4", "Levels/5", "Levels/Tutorial"})
                if (Object* o = s.t.engine.Instantiate(level)) walk(*o, level);
    }
    EXPECT_TRUE(doubled.empty()) << doubled.size() << " such objects, the first " << doubled.front();
}
