/*
 * Sizes the screen, starts a mission and reads the rectangles of live canvas objects, which are
 * then tested for being on the screen and for overlap. The size is set before each start, so the
 * mission begins in the shape being checked. Bars, dialogs and pointers are switched on directly
 * instead of being reached through play, and get one frame before they are measured. The screen
 * size outlives a mission, so both tests end by setting 1280x720 again.
 */
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "platform/ui/UiLayout.h"
#include "support/ScreenRects.h"

// The driving screen and the mission's dialogs hold their shape from 4:3 to 21:9 and upright:
// the counters and the controls on the screen and clear of each other, each dialog whole.
namespace {
struct HudLayout : Scenario {
    // The path must name an existing object: anywhere() gives null for an unknown one, and the
    // result is dereferenced here.
    UiRect rect(const std::string& path) { return UiLayout::screenRectOf(*anywhere(path)); }
};

TEST_F(HudLayout, TheCountersControlsAndDialogsFitEveryScreenShape) {
    const std::vector<glm::ivec2> screens = {{800, 600}, {1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}, {600, 1000}};
    for (glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::setSize(size.x, size.y);
        playLevel(3);
        t.seconds(2);
        ASSERT_TRUE(active("Canvas/SleighUi"));
        std::vector<std::string> pieces = {"Canvas/TimerPanel", "Canvas/GiftPanel"};
        // Only controls that are active take part, so one that is hidden in this mission cannot
        // fail the checks with a rectangle nobody sees.
        for (const char* control : {"Left", "Right", "Gas", "Brake", "Reset", "PauseButton"})
            if (active(std::string("Canvas/SleighUi/") + control)) pieces.push_back(std::string("Canvas/SleighUi/") + control);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(onTheScreen(rect(pieces[i]))) << pieces[i] << " " << describe(rect(pieces[i]));
            // Starting at i + 1 compares each pair once and keeps a piece from being compared with
            // itself.
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(overlap(rect(pieces[i]), rect(pieces[j])))
                    << pieces[i] << " " << describe(rect(pieces[i])) << " over " << pieces[j] << " " << describe(rect(pieces[j]));
        }
        // The cinematic's bars cover the counters, whatever the screen's shape.
        anywhere("Level 3/Cinema/Bars")->SetActive(true);
        t.frames(1);
        const UiRect top = rect("Level 3/Cinema/Bars/Top");
        // y grows upwards here, so a counter is behind the bar when its lower edge is no lower
        // than the bar's, give or take half a pixel: with the bar's edge at 620, a counter at
        // 619.6 passes and one at 619.4 fails.
        for (const char* counter : {"Canvas/TimerPanel", "Canvas/GiftPanel"})
            EXPECT_GE(rect(counter).min.y, top.min.y - 0.5f) << counter << " " << describe(rect(counter)) << " under " << describe(top);
        anywhere("Level 3/Cinema/Bars")->SetActive(false);
        for (const char* dialog : {"TimeFinishedDialogueBox", "GameoverDia", "LevelComplete", "PauseDialog", "QuitDialog", "SettingsDialog"}) {
            Object& d = *anywhere(std::string("Canvas/") + dialog);
            d.SetActive(true);
            t.frames(1);
            // Dialogs come in two builds, with the visible frame named either Box or Panel; that
            // frame is measured, not the dialog's root.
            const std::string panel = std::string("Canvas/") + dialog + (d.Find("Box") ? "/Box" : "/Panel");
            EXPECT_TRUE(onTheScreen(rect(panel))) << panel << " " << describe(rect(panel));
            d.SetActive(false);
        }
    }
    Screen::setSize(1280, 720);
}

// The tutorial's hints, each shown beside its control, stay on the screen and off the counters.
TEST_F(HudLayout, TheTutorialsHintsFitEveryScreenShape) {
    const std::string at = "Canvas/TutorialUi/Pointers/";
    for (glm::ivec2 size : {glm::ivec2(800, 600), glm::ivec2(2560, 1080), glm::ivec2(720, 1280), glm::ivec2(600, 1000)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::setSize(size.x, size.y);
        prefs().SetInt("Tutorial", 0);
        start();
        t.seconds(1);
        std::vector<std::string> hints;
        // All four pointers stay on together, so the hints are measured in one frame; they are
        // checked against the counters but not against each other.
        for (const char* p : {"GasPointer", "SteeringPointer", "BrakePointer", "ResetPointer"}) {
            anywhere(at + p)->SetActive(true);
            hints.push_back(at + p + "/Hint");
        }
        t.frames(1);
        for (const std::string& h : hints) {
            EXPECT_TRUE(onTheScreen(rect(h))) << h << " " << describe(rect(h));
            for (const char* counter : {"Canvas/TimerPanel", "Canvas/GiftPanel"})
                EXPECT_FALSE(overlap(rect(h), rect(counter))) << h << " " << describe(rect(h)) << " over " << counter;
        }
        EXPECT_TRUE(onTheScreen(rect(at + "AllPointer"))) << describe(rect(at + "AllPointer"));
    }
    Screen::setSize(1280, 720);
}
}  // namespace
