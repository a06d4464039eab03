#include "SettingsFixture.h"
#include "mission/GameManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/DrivingControlGraphic.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTouchControl.h"

namespace {
// The mission on level 1, driving, with the controller the player saved.
struct Driving : SettingsTest {
    void drive(int controller) {
        boot(kMission, [controller](PrefStore& p) { p.SetInt("Controller", controller); });
        seconds(1.5);  // the countdown has handed the sleigh over
    }
    VehicleController& sleigh() { return *GameManager::Instance()->Sleigh->GetComponent<VehicleController>(); }
    glm::vec2 centreOf(const std::string& control) {
        return UiLayout::screenRectOf(game->must("Canvas/SleighUi/" + control)).center();
    }
    std::vector<std::string> shownSteering() {
        std::vector<std::string> out;
        for (const char* c : {"Left", "Right", "TiltHint", "SteeringWheel", "Joystick"})
            if (active(std::string("Canvas/SleighUi/") + c)) out.push_back(c);
        return out;
    }
};
}  // namespace

// The driving panel shows the steering the player chose, beside the pedals, and it steers with a
// finger; the keyboard drives whatever was chosen.
TEST_F(Driving, TheChosenControlIsShownAndSteersWithAFinger) {
    struct Case {
        int controller;
        std::vector<std::string> shown;
        const char* touched;
        glm::vec2 slide;  // from the control's centre, pixels
        float steer, throttle;
    } cases[] = {
        {0, {"Left", "Right"}, "Right", {0, 0}, 1.0f, 0.0f},
        {2, {"SteeringWheel"}, "SteeringWheel", {60, 0}, 0.5f, 0.0f},
        {3, {"Joystick"}, "Joystick", {40, 60}, 0.38f, 0.57f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        drive(c.controller);
        EXPECT_EQ(shownSteering(), c.shown);
        EXPECT_TRUE(active("Canvas/SleighUi/Gas"));
        glm::vec2 at = centreOf(c.touched);
        Input::touchDown(5, at);
        frames(1);
        for (int i = 1; i <= 3; ++i) {  // a drag over three frames
            Input::touchMove(5, at + c.slide * (float(i) / 3.0f));
            frames(1);
        }
        Input::touchDown(6, centreOf("Gas") + glm::vec2(0, 30));  // a second finger on the gas
        frames(2);
        EXPECT_NEAR(sleigh().steerInput, c.steer, 0.02f);
        EXPECT_FLOAT_EQ(sleigh().fuelInput, 1.0f);
        Input::touchUp(6, centreOf("Gas"));
        frames(2);
        EXPECT_NEAR(sleigh().fuelInput, c.throttle, 0.02f);
        Input::touchUp(5, at + c.slide);
        frames(2);
        EXPECT_FLOAT_EQ(sleigh().steerInput, 0.0f) << "let go: back to the middle";
        Input::setKey(Key::Up, true);
        Input::setKey(Key::Left, true);
        frames(2);
        EXPECT_FLOAT_EQ(sleigh().fuelInput, 1.0f);
        EXPECT_FLOAT_EQ(sleigh().steerInput, -1.0f);
        Input::setKey(Key::Up, false);
        Input::setKey(Key::Left, false);
    }
}

TEST_F(Driving, TiltShowsItsHintAndSteersWithTheMouseAcrossTheWindow) {
    drive(1);
    EXPECT_EQ(shownSteering(), std::vector<std::string>{"TiltHint"});
    Input::setMousePosition({1270, 600});
    frames(2);
    EXPECT_GT(sleigh().steerInput, 0.9f);
}

// The wheel and the knob are drawn where the finger holds them, and ease back when let go.
TEST_F(Driving, TheWheelIsDrawnTurnedAndEasesBackAfterRelease) {
    drive(2);
    auto& wheel = get<DrivingControlGraphic>("Canvas/SleighUi/SteeringWheel");
    glm::vec2 at = centreOf("SteeringWheel");
    Input::touchDown(1, at);
    frames(1);
    Input::touchMove(1, at + glm::vec2(-90, 0));
    frames(1);
    EXPECT_NEAR(wheel.shownTurn(), -0.75f, 1e-4f);
    Input::touchUp(1, at + glm::vec2(-90, 0));
    frames(3);
    EXPECT_LT(wheel.shownTurn(), 0.0f);
    EXPECT_GT(wheel.shownTurn(), -0.75f);
    seconds(0.5);
    EXPECT_NEAR(wheel.shownTurn(), 0.0f, 1e-3f);
}

// Choosing another control in the mission's settings changes the panel behind it.
TEST_F(Driving, AChoiceMadeInTheMissionShowsWhenTheDrivingPanelComesBack) {
    drive(0);
    openPanel();
    ASSERT_TRUE(click("Controller Buttons/Joystick Button"));
    ASSERT_TRUE(click("Back Button"));
    EXPECT_EQ(shownSteering(), std::vector<std::string>{"Joystick"});
}

// Nobody touching the screen for a few seconds: the driving controls fade out (the pedals too)
// yet still take a press where they are, and the touch brings them back.
TEST_F(Driving, UntouchedControlsFadeOutAndATouchBringsThemBack) {
    drive(0);
    auto alpha = [&](const std::string& control) {
        return game->must("Canvas/SleighUi/" + control).GetComponentInChildren<Graphic>()->alpha();
    };
    EXPECT_FLOAT_EQ(alpha("Right"), 1.0f);
    seconds(5);
    EXPECT_FLOAT_EQ(alpha("Right"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("Gas"), 0.0f);
    EXPECT_TRUE(active("Canvas/SleighUi/Right"));

    Input::touchDown(5, centreOf("Right"));
    frames(2);
    EXPECT_FLOAT_EQ(sleigh().steerInput, 1.0f);  // the hidden button took the press
    frames(10);
    EXPECT_FLOAT_EQ(alpha("Right"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("Gas"), 1.0f);
    Input::touchUp(5, centreOf("Right"));
}
