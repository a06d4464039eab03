#include "SettingsFixture.h"
#include "platform/render/Display.h"
#include "platform/ui/UiScale.h"

namespace {
std::string label(SettingsTest& t, const char* button) { return t.game->text(t.inBox(std::string(button) + "/Label")); }
}  // namespace

// Each display button steps to the next choice, applies it at once and saves it under its own
// key; the next start opens with it. The panel's own keys stay untouched.
TEST_F(SettingsTest, DisplayChoicesStepApplyAndStandAfterARestart) {
    boot();
    openPanel();
    EXPECT_EQ(label(*this, "Window Button"), "WINDOW");
    EXPECT_EQ(label(*this, "Frame Cap Button"), "60 FPS");
    EXPECT_EQ(label(*this, "UI Scale Button"), "UI 100%");

    struct Step {
        const char* button;
        const char* shows;
        bool fullscreen;
        int cap;
        float scale;
    } steps[] = {
        {"Window Button", "FULLSCREEN", true, 60, 1.0f},  {"Frame Cap Button", "30 FPS (SAVER)", true, 30, 1.0f},
        {"Frame Cap Button", "UNCAPPED", true, 0, 1.0f},  {"UI Scale Button", "UI 110%", true, 0, 1.1f},
        {"UI Scale Button", "UI 115%", true, 0, 1.15f},   {"Frame Cap Button", "60 FPS", true, 60, 1.15f},
        {"Frame Cap Button", "30 FPS (SAVER)", true, 30, 1.15f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shows);
        ASSERT_TRUE(click(s.button));
        EXPECT_EQ(label(*this, s.button), s.shows);
        EXPECT_EQ(Display::fullscreen(), s.fullscreen);
        EXPECT_EQ(Display::frameCap(), s.cap);
        EXPECT_FLOAT_EQ(UiScale::get(), s.scale);
    }
    EXPECT_EQ(prefs().GetInt("DisplayFullscreen", -1), 1);
    EXPECT_EQ(prefs().GetInt("DisplayFrameCap", -1), 30);
    EXPECT_EQ(prefs().GetInt("DisplayUiScale", -1), 115);
    for (const char* key : {"Sound", "Music", "Brightness", "Controller"}) EXPECT_FALSE(prefs().HasKey(key)) << key;

    boot(kMission);
    EXPECT_TRUE(Display::fullscreen());
    EXPECT_EQ(Display::frameCap(), 30);
    EXPECT_FLOAT_EQ(UiScale::get(), 1.15f);
    EXPECT_EQ(label(*this, "UI Scale Button"), "UI 115%");
}

// F11 switches the window outside the panel: the saved choice and the label follow it.
TEST_F(SettingsTest, TheFullscreenKeyCountsAsTheChoice) {
    boot();
    Display::setFullscreen(true);
    frames(1);
    EXPECT_EQ(prefs().GetInt("DisplayFullscreen", -1), 1);
    EXPECT_EQ(label(*this, "Window Button"), "FULLSCREEN");
}

TEST_F(SettingsTest, BadDisplayValuesFallBackToTheDefaultsWithALineEach) {
    boot(kMenu, [](PrefStore& p) {
        p.SetInt("DisplayFullscreen", 3);
        p.SetInt("DisplayFrameCap", 45);
        p.SetString("DisplayUiScale", "huge");
    });
    EXPECT_FALSE(Display::fullscreen());
    EXPECT_EQ(Display::frameCap(), 60);
    EXPECT_FLOAT_EQ(UiScale::get(), 1.0f);
    EXPECT_EQ(settingsLines(), 3);
}
