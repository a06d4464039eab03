/*
 * Drives the mission's menus through utilityButtons and through clicks on the real buttons, then
 * checks time scale, sound, visible dialogs and the countdown. Pausing sets the time scale to 0
 * and hides the level, and resuming shows the level again and starts a countdown. The countdown's
 * value therefore tells how many are running: a duplicate would take two seconds per second. The
 * remaining tests cover leaving the mission, the rating button and the rewarded ad buttons, with
 * the saved preferences carrying state from one scene to the next.
 */
#include "RouteFixture.h"
#include "core/RewardedAds.h"
#include "mission/utilityButtons.h"
#include "platform/ads/AdService.h"
#include "platform/alert/AlertDialog.h"
#include "platform/audio/AudioListener.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/review/ReviewPrompt.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"

namespace {
// Starts each test three seconds into level 1, with the countdown already running.
struct Menus : Route {
    void SetUp() override {
        Route::SetUp();
        t.seconds(3);  // driving, the first checkpoint recorded
    }
    // Looked up on each call instead of being kept, because several tests play another level
    // halfway through.
    utilityButtons& menus() { return *utilityButtons::instance; }
    Object* dialog(const std::string& name) { return anywhere("Canvas/" + name); }
    float timeLeft() { return MissionController::instance->countdownTime; }
    // Fails if the button does not accept the click. ASSERT_TRUE in a helper returns from the
    // helper alone, so the calling test carries on after such a failure.
    void click(const std::string& path) { ASSERT_TRUE(anywhere(path)->GetComponent<Button>()->Click()) << path; }
};

using Handler = void (utilityButtons::*)(Object*);
}  // namespace

// Each way of pausing, closed by its partner: the world comes back with exactly one countdown.
TEST_F(Menus, EveryPauseAndResumePairLeavesExactlyOneCountdown) {
    // One way to pause with the handler that undoes it. The handlers are mixed on purpose, such as
    // PauseBtn closed by UnpauseForDialogue, and audioPaused is false for the two that open the
    // settings, where the sound plays on.
    struct Pair {
        Handler pause, resume;
        const char* dialog;
        bool audioPaused;
    } pairs[] = {
        {&utilityButtons::PauseBtn, &utilityButtons::Unpause, "PauseDialog", true},
        {&utilityButtons::PauseBtn, &utilityButtons::UnpauseForDialogue, "PauseDialog", true},
        {&utilityButtons::PauseBtnForDialogue, &utilityButtons::UnpauseForDialogue, "PauseDialog", true},
        {&utilityButtons::PauseBtnForSettings, &utilityButtons::Unpause, "SettingsDialog", false},
        {&utilityButtons::SettingBtn, &utilityButtons::UnpauseForDialogue, "SettingsDialog", false},
        {&utilityButtons::PauseBtnForTutorial, &utilityButtons::UnpauseForTutorial, "TutorialPauseDialog", true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.dialog);
        (menus().*p.pause)(dialog(p.dialog));
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(AudioListener::pause(), p.audioPaused);
        EXPECT_TRUE(active(std::string("Canvas/") + p.dialog));
        EXPECT_FALSE(active("Level 1"));
        // Three seconds pass with the dialog open, and the countdown must not lose even one.
        float frozen = timeLeft();
        t.seconds(3);
        EXPECT_EQ(timeLeft(), frozen);
        (menus().*p.resume)(dialog(p.dialog));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_FALSE(active(std::string("Canvas/") + p.dialog));
        EXPECT_TRUE(active("Level 1"));
        // Read after the resume, so the second that a new countdown takes at once is already gone.
        // In the next 5.01 s one countdown takes 5 and two would take 10. The extra hundredth lets
        // the fifth tick fall inside the wait.
        float resumed = timeLeft();
        t.seconds(5.01);
        EXPECT_EQ(timeLeft(), resumed - 5) << "one second per second";
    }
    // A second resume in a row must not start a second countdown either.
    menus().Unpause(dialog("PauseDialog"));
    menus().Unpause(dialog("PauseDialog"));
    // Both resumes have taken their immediate second by now, so just the running rate is measured:
    // 4 for one countdown, 8 for two.
    float before = timeLeft();
    t.seconds(4.01);
    EXPECT_EQ(timeLeft(), before - 4);
}

// Every resume starts a countdown, and a countdown takes its first second at once: the detour
// from the pause dialog through the settings must resume once only, like a plain pause.
TEST_F(Menus, SettingsFromThePauseDialogCostExactlyOneCountdownSecond) {
    // A click path from pausing to resuming. The last click is the one that resumes, and the ones
    // before it keep the game paused.
    struct Route {
        const char* name;
        std::vector<std::string> clicks;
    } routes[] = {
        {"pause, resume", {"Canvas/SleighUi/PauseButton", "Canvas/PauseDialog/Panel/ResumeButton"}},
        {"pause, settings, back",
         {"Canvas/SleighUi/PauseButton", "Canvas/PauseDialog/Panel/SettingsButton", "Canvas/SettingsDialog/Box/Back Button"}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        float before = timeLeft();
        // Stops one short of the end so that the resuming click can be checked separately below.
        for (size_t i = 0; i + 1 < r.clicks.size(); ++i) {
            click(r.clicks[i]);
            t.seconds(2);  // the player takes their time: the countdown stands still
        }
        EXPECT_EQ(timeLeft(), before);
        // Three clicks mean the path through the settings, where the pause dialog has given way to
        // the settings dialog and the sound is back on.
        if (r.clicks.size() == 3) {
            EXPECT_FALSE(active("Canvas/PauseDialog"));
            EXPECT_TRUE(active("Canvas/SettingsDialog"));
            EXPECT_FLOAT_EQ(Time::timeScale(), 0);
            EXPECT_FALSE(AudioListener::pause()) << "the sound plays on while the settings are open";
            EXPECT_FALSE(active("Level 1"));
        }
        click(r.clicks.back());
        EXPECT_TRUE(active("Level 1"));
        EXPECT_FALSE(active("Canvas/SettingsDialog"));
        // The one second taken by the resume itself. If both the settings and the pause dialog
        // resumed, it would be two.
        EXPECT_EQ(timeLeft(), before - 1);
        t.seconds(3.01);
        // Starting from 60, for example, the click gives 59 and the next three ticks give 56.
        EXPECT_EQ(timeLeft(), before - 4) << "one countdown, one second per second";
    }
}

// Quitting differs from pausing: the level stays active, so its countdown is merely frozen by the
// time scale and no new one starts on return.
TEST_F(Menus, QuitKeepsTheLevelButTheSleighIsGoneAndTheCountdownJustFreezes) {
    float before = timeLeft();
    menus().quitBtn(dialog("QuitDialog"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(active("Level 1"));
    // The sleigh is looked for after a frame has run, not directly after the call.
    t.frames(1);
    EXPECT_FALSE(gm().Sleigh);
    t.seconds(2);
    menus().UnQuitBtn(dialog("QuitDialog"));
    EXPECT_FALSE(active("Canvas/QuitDialog"));
    t.seconds(2.01);
    // Two ticks in 2.01 s. A restarted countdown would have taken one more at once and shown
    // before - 3.
    EXPECT_EQ(timeLeft(), before - 2) << "the same countdown runs on";
    EXPECT_FALSE(gm().Sleigh);
}

TEST_F(Menus, LeavingTheMissionUndoesThePauseAndLoadsTheRightScene) {
    // LS holds the level number minus one. From level 4 it is 3: restarting keeps it and loads
    // Levels/4, Next raises it to 4 and loads Levels/5, and both ways to the menu leave it at 3.
    struct Case {
        void (utilityButtons::*leave)();
        int scene;
        int ls;
    } cases[] = {{&utilityButtons::_Restart, 2, 3}, {&utilityButtons::Next, 2, 4}, {&utilityButtons::_mainmenu, 1, 3},
                 {&utilityButtons::Exit, 1, 3}};
    for (const Case& c : cases) {
        // Each case begins at normal speed, whatever the one before it left behind.
        Time::setTimeScale(1);
        playLevel(4);  // LS 3
        t.seconds(1.5);
        menus().PauseBtn(dialog("PauseDialog"));
        (menus().*c.leave)();
        // Checked before any frame runs, so the leaving handler itself must undo the pause rather
        // than the scene that loads next.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(AudioListener::pause());
        t.frames(2);
        EXPECT_EQ(t.engine.activeScene(), c.scene);
        EXPECT_EQ(prefs().GetInt("LS", -1), c.ls);
        if (c.scene == 2) EXPECT_EQ(gm().levelPath(), "Levels/" + std::to_string(c.ls + 1));
    }
}

TEST_F(Menus, NextFromTheLastLevelIsNotOffered) {
    playLevel(5);
    // Level 5 has a completion panel of its own, which offers the menu but no next level.
    Object* panel = anywhere("Level 5/Complete/Panel/Box");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->Find("NextButton"));
    EXPECT_TRUE(panel->Find("MenuButton"));
}

TEST_F(Menus, TheRateButtonGoesAfterALowRatingOrASentOne) {
    for (int stars : {2, 5}) {
        SCOPED_TRACE(stars);
        // Both keys are written before the level is played, because the button is expected to be
        // visible as soon as it has loaded.
        prefs().SetInt(RatePopup::startsKey, 5);
        prefs().SetInt(RatePopup::doneKey, 0);
        playLevel(1);
        Object& rate = *anywhere("Canvas/LevelComplete/Panel/RateButton");
        EXPECT_TRUE(rate.activeSelf()) << "offered: started often enough, not rated yet";
        RatePopup& popup = RatePopup::Instance();
        menus().Review();
        ASSERT_TRUE(popup.visible());
        popup.PickStars(stars);
        // Below the threshold, picking the stars is already the whole answer and the popup closes.
        // At or above it the popup stays open and the button remains until Send is pressed.
        if (stars >= popup.settings().sendThreshold) {
            EXPECT_TRUE(popup.sendEnabled());
            EXPECT_EQ(popup.mainText(), "Please Help others and Review on PlayStore");
            EXPECT_TRUE(rate.activeSelf());
            // The list of opened pages may already hold entries, so the check is that it grew by
            // exactly one.
            size_t opened = Application::openedURLs().size();
            ReviewPrompt::setPage("https://store.test/sleigh-run/reviews");
            popup.Send();
            ASSERT_EQ(Application::openedURLs().size(), opened + 1);
            EXPECT_EQ(Application::openedURLs().back(), "https://store.test/sleigh-run/reviews");
        }
        EXPECT_FALSE(popup.visible());
        EXPECT_FALSE(popup.sendVisible());
        EXPECT_FALSE(popup.sendEnabled());
        EXPECT_FALSE(rate.activeSelf());
        // Asks again whether the button may show: the answer is remembered, so it stays hidden.
        menus().CanReviewButton();
        EXPECT_FALSE(rate.activeSelf()) << "answered: not offered again";
        menus().OnClickRatesUs();
        EXPECT_FALSE(popup.visible());
    }
}

TEST_F(Menus, TheRateButtonWaitsForTheThirdStart) {
    // The fixture's engine is the first start on a fresh store; another mission in the same run
    // is not another start.
    EXPECT_EQ(prefs().GetInt(RatePopup::startsKey, 0), 1);
    playLevel(1);
    EXPECT_EQ(prefs().GetInt(RatePopup::startsKey, 0), 1);
    EXPECT_FALSE(anywhere("Canvas/LevelComplete/Panel/RateButton")->activeSelf());
    // The popup also refuses when called directly, not just through the hidden button.
    EXPECT_FALSE(RatePopup::Instance().Show());
}

TEST_F(Menus, RewardedAdButtonsDoNothingWithoutAnAdController) {
    // Removes the controller before the three reward requests below. None of them may show an ad
    // or an alert, or fail the mission.
    RewardedAds::live.reset();
    menus().Rewardedad();
    menus().RewardedForGifts();
    gm().RewardedForTime();
    t.frames(2);
    EXPECT_FALSE(AdService::get().showing());
    EXPECT_FALSE(AlertDialog::showing());
    EXPECT_FALSE(MissionRecord::current().failed);
}
