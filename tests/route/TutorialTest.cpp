/*
 * Plays the tutorial level and follows its pointers from Gas through Steering, Brake and Reset to
 * the closing All pointer. Steps are taken by on-screen controls, by keys or by the autopilot, and
 * shown() reads the result from the scene as one string. The later tests cover the ways out: the
 * menu button and the final trigger both save the Tutorial preference as 1 and lead to scene 1,
 * the trigger after a delay that a pause holds up.
 */
#include "RouteFixture.h"
#include "mission/Autopilot.h"
#include "mission/TutorialButtonsPointer.h"
#include "mission/TutorialFinalTrigger.h"
#include "mission/utilityButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleTouchControl.h"

namespace {
struct Tutorial : Scenario {
    // The preference must be 0 before start(), because it decides that the tutorial is loaded
    // instead of a numbered level.
    void SetUp() override {
        prefs().SetInt("Tutorial", 0);
        start();
    }
    TutorialButtonsPointer& pointers() { return *anywhere("Canvas/TutorialUi/Pointers")->GetComponent<TutorialButtonsPointer>(); }
    // Names the visible pointers in a fixed order, separated by spaces: "Gas Reset" when two are
    // showing, an empty string when none is.
    std::string shown() {
        std::string out;
        for (const char* p : {"Gas", "Steering", "Brake", "Reset", "All"})
            if (active(std::string("Canvas/TutorialUi/Pointers/") + p + "Pointer")) out += std::string(out.empty() ? "" : " ") + p;
        return out;
    }
    // Press and release with no frame in between, so the step has to be taken by the press event
    // itself and not by polling.
    void press(const char* control) {
        auto* c = anywhere(std::string("Canvas/TutorialUi/") + control)->GetComponent<VehicleTouchControl>();
        c->setPressed(true);
        c->setPressed(false);
    }
};
}  // namespace

TEST_F(Tutorial, ThePointersWalkThroughTheControlsOnceEachInAnyOrder) {
    ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
    EXPECT_EQ(gm().levelPath(), "Levels/Tutorial");
    EXPECT_EQ(shown(), "Gas");
    press("Gas");
    EXPECT_EQ(shown(), "Steering");
    press("Gas");
    EXPECT_EQ(shown(), "Steering") << "a second press changes nothing";
    // Either direction would do as a name, but the step belongs to steering as a whole: Left alone
    // completes it.
    press("Left");
    EXPECT_EQ(shown(), "Brake");
    press("Brake");
    EXPECT_EQ(shown(), "Reset");
    anywhere("Canvas/TutorialUi/Reset")->GetComponent<Button>()->Click();
    EXPECT_EQ(shown(), "All");
    // The last pointer is itself a button, and clicking it puts it away.
    anywhere("Canvas/TutorialUi/Pointers/AllPointer")->GetComponent<Button>()->Click();
    EXPECT_EQ(shown(), "");
}

// The keys take the tutorial's steps as the on-screen controls do; once the keyboard was used,
// the hints name the keys.
TEST_F(Tutorial, TheKeysWalkThePointersAndTheHintsNameThem) {
    const std::string at = "Canvas/TutorialUi/Pointers/";
    EXPECT_EQ(label(at + "GasPointer/Hint"), "Hold GAS to go");
    t.seconds(1.5);
    // Holding the key takes the Gas step and also marks the keyboard as the device in use, which
    // changes the wording of the next hint.
    hold(Key::Up, 0.3);
    EXPECT_EQ(shown(), "Steering");
    EXPECT_EQ(label(at + "SteeringPointer/Hint"), "Steer with Left/Right or A/D");
    // A finger on the screen (or the mouse) brings the buttons' names back; the gamepad its own.
    Input::touchDown(7, {640, 500});
    Input::touchUp(7, {640, 500});
    t.frames(1);
    EXPECT_EQ(label(at + "SteeringPointer/Hint"), "Steer with < and >");
    // The hint follows the source of the input, not the key: this Enter comes from the gamepad, so
    // the stick is named. It does not take the steering step, which is left to the A key below.
    Input::setKey(Key::Enter, true, InputSource::Gamepad);
    t.frames(1);
    Input::setKey(Key::Enter, false, InputSource::Gamepad);
    EXPECT_EQ(label(at + "SteeringPointer/Hint"), "Steer with the stick");
    hold(Key::A, 0.3);
    EXPECT_EQ(shown(), "Brake");
    hold(Key::S, 0.3);
    EXPECT_EQ(shown(), "Reset");
    EXPECT_EQ(label(at + "ResetPointer/Hint"), "R puts you back on the road");
    tap(Key::R);
    EXPECT_EQ(shown(), "All");
    EXPECT_EQ(label(at + "AllPointer/Label"), "All yours now: drive to the house! (Enter)");
    tap(Key::Enter);
    EXPECT_EQ(shown(), "");
}

TEST_F(Tutorial, BrakeBeforeGasStillLeavesEachStepToItsControl) {
    // Braking first completes the Brake step and brings up Reset, while Gas still waits for its
    // own control. Gas then leads to Steering as usual, and Brake does not come back.
    press("Brake");
    EXPECT_EQ(shown(), "Gas Reset");
    press("Gas");
    EXPECT_EQ(shown(), "Steering Reset");
}

TEST_F(Tutorial, TheMainMenuButtonAsksForTheMenuBeforeItWritesTheTutorialKey) {
    pointers().Mainmenu();
    // The preference is already written when the call returns, while the scene change is seen
    // after the frames below.
    EXPECT_EQ(prefs().GetInt("Tutorial", -1), 1);
    t.frames(2);
    EXPECT_EQ(t.engine.activeScene(), 1);
}

TEST_F(Tutorial, TheFinalTriggerFiresOnceAndAPauseDelaysTheReturn) {
    Object& end = *anywhere("Tutorial/DropSpot/FinalTrigger");
    auto& trigger = *end.GetComponent<TutorialFinalTrigger>();
    Object& stranger = t.engine.CreateObject("Stranger");
    auto& strangerBox = *stranger.AddComponent<BoxCollider>();
    stranger.transform.setPosition({0, 500, 0});
    trigger.OnTriggerEnter(strangerBox);
    // An enabled collider shows that the trigger has not been used up.
    EXPECT_TRUE(end.GetComponent<Collider>()->enabled()) << "only the sleigh ends the tutorial";

    Collider& sleigh = *gm().Sleigh->Find("Body")->GetComponent<Collider>();
    trigger.OnTriggerEnter(sleigh);
    // Disabling its own collider is what keeps the trigger from firing a second time.
    EXPECT_FALSE(end.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(trigger.AS->isPlaying());
    EXPECT_EQ(prefs().GetInt("Tutorial", -1), 1);
    // The return comes three seconds after the trigger, counted in running time: 2 s pass here,
    // the 5 s of pause add nothing, 0.9 s more make 2.9 and the last 0.2 s make 3.1.
    t.seconds(2);
    utilityButtons::instance->PauseBtnForTutorial(anywhere("Canvas/TutorialPauseDialog"));
    t.seconds(5);
    EXPECT_EQ(t.engine.activeScene(), 2) << "paused: the return waits";
    utilityButtons::instance->UnpauseForTutorial(anywhere("Canvas/TutorialPauseDialog"));
    EXPECT_TRUE(active("Canvas/TutorialUi"));
    t.seconds(0.9);
    EXPECT_EQ(t.engine.activeScene(), 2);
    t.seconds(0.2);
    EXPECT_EQ(t.engine.activeScene(), 1);
}

TEST_F(Tutorial, TheAutopilotFinishesTheTutorial) {
    addAutopilot(t.engine);
    t.frames(1);
    int s = 0;
    // Advances one second at a time until the scene changes, for at most 120 s. If the drive never
    // ends, the loop still stops and the scene check below fails.
    for (; s < 120 && t.engine.activeScene() == 2; ++s) t.seconds(1);
    EXPECT_EQ(t.engine.activeScene(), 1);
    // The lower bound shows that the road was really driven and the tutorial did not end at the
    // start.
    EXPECT_GT(s, 20) << "a 260 m road takes a while";
    EXPECT_EQ(prefs().GetInt("Tutorial", -1), 1);
}
