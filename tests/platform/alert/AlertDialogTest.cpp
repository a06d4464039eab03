/*
 * Checks that alerts queue up, are logged as they appear, and stay above everything until
 * answered. Tests raise them through AlertDialog's static calls and read them back from the
 * objects under "Alert Dialog". Pressing OK takes the current alert down and brings up the next at
 * once, with no frame in between.
 */
#include <gtest/gtest.h>

#include "app/Systems.h"
#include "platform/alert/AlertDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {
struct Alerts : ::testing::Test {
    Alerts() { addSystems(t.engine); }
    std::string text(const std::string& path) { return t.engine.objectAt(path)->GetComponent<Text>()->text; }
    bool shown() {
        // The dialog object may be absent or merely switched off; both count as not shown.
        Object* dialog = t.engine.objectAt("Alert Dialog");
        return dialog && dialog->activeInHierarchy();
    }
    void ok() { ASSERT_TRUE(t.engine.objectAt("Alert Dialog/Box/OK Button")->GetComponent<Button>()->Click()); }
    TestEngine t;
};
}  // namespace

// alert() returns at once; alerts come up one after the other, each logged when it does.
TEST_F(Alerts, AlertsQueueInOrderAndEachIsLoggedWhenItComesUp) {
    AlertDialog::alert(" Ad skipped", "No gift is rewarded. Please Watch complete ad");
    AlertDialog::alert("Unlocked ", "You have rewarded Next Day Gift. Enjoy! ");
    AlertDialog::alert("Third", "and last");
    ASSERT_TRUE(shown());
    EXPECT_EQ(text("Alert Dialog/Box/Title"), " Ad skipped");
    EXPECT_EQ(text("Alert Dialog/Box/Message"), "No gift is rewarded. Please Watch complete ad");
    // Three were raised and one is up, so two wait: the alert on screen is not counted.
    EXPECT_EQ(AlertDialog::waiting(), 2u);
    // The newest log line is still the first alert, so the two behind it have not been logged yet.
    // The leading space is kept as given.
    EXPECT_EQ(Log::lines().back(), R"(Alert: " Ad skipped" "No gift is rewarded. Please Watch complete ad")");
    t.frames(5);
    EXPECT_EQ(AlertDialog::title(), " Ad skipped") << "an alert stays until the player answers";

    ok();
    EXPECT_EQ(text("Alert Dialog/Box/Title"), "Unlocked ");
    EXPECT_EQ(Log::lines().back(), R"(Alert: "Unlocked " "You have rewarded Next Day Gift. Enjoy! ")");
    ok();
    EXPECT_EQ(AlertDialog::message(), "and last");
    // The third answer empties the queue, so no alert follows it.
    ok();
    EXPECT_FALSE(AlertDialog::showing());
    EXPECT_FALSE(shown());
    AlertDialog::dismiss();  // nothing up: nothing happens
    EXPECT_FALSE(shown());
}

// Over every other canvas, full-screen ads included, and through scene loads.
TEST_F(Alerts, AnAlertIsDrawnOverEverythingAndOutlivesTheScene) {
    Object& ad = t.engine.CreateObject("Full Screen Ad");
    Canvas* canvas = ad.AddComponent<Canvas>();
    // A canvas at order 900 that hides those below it plays the part of a full-screen ad. An alert
    // sorted under it would drop out of the roots.
    canvas->sortingOrder = 900;
    canvas->hidesCanvasesBelow = true;
    AlertDialog::alert("NO INTERNET CONNECTION", "Please check your internet connectivity and  Try Again");
    auto roots = Canvas::roots();
    ASSERT_EQ(roots.size(), 2u);
    // Roots run from the lowest drawn to the highest, so the last one is on top.
    EXPECT_EQ(roots.back()->gameObject().name, "Alert Dialog");
    ASSERT_TRUE(t.engine.LoadScene(0));
    t.frames(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(AlertDialog::title(), "NO INTERNET CONNECTION");
}
