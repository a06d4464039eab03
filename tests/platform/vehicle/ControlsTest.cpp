/*
 * Checks how keys, gamepad, on-screen controls and tilt become a vehicle's fuel, brake, handbrake
 * and steer inputs, and when they must not: while canControl is off, or while a test drives the
 * car through drive(). Tests set up a source, step the world and then read the VehicleController,
 * because the inputs are worked out during frames. The rest covers reversing, the choice of mobile
 * control, the order of press and release callbacks, and the follow camera.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/DrivingTestWorld.h"
#include "platform/vehicle/VehicleControlSettings.h"
#include "platform/vehicle/VehicleFollowCamera.h"
#include "platform/vehicle/VehiclePackage.h"
#include "platform/vehicle/VehicleTouchControl.h"

namespace {

// The engine in w owns the new object, so the returned reference is good only as long as w lives.
VehicleTouchControl& control(PhysicsTestWorld& w, const std::string& kind) {
    Object& o = w.engine.CreateObject(kind + "Button");
    auto* c = o.AddComponent<VehicleTouchControl>();
    c->kind = kind;
    return *c;
}

class Controls : public ::testing::Test {};

TEST_F(Controls, EverySourceDrivesAndNothingDrivesARefusingVehicle) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture: what they need from the world
        // comes in as the argument.
        void (*press)(DrivingTestWorld&);
        // The inputs expected after the press; a negative steer is to the left.
        float fuel, brake, handbrake, steer;
    } cases[] = {
        {"arrow up", [](DrivingTestWorld&) { Input::setKey(Key::Up, true); }, 1, 0, 0, 0},
        {"W and D", [](DrivingTestWorld&) { Input::setKey(Key::W, true); Input::setKey(Key::D, true); }, 1, 0, 0, 1},
        {"arrow down", [](DrivingTestWorld&) { Input::setKey(Key::Down, true); }, 0, 1, 0, 0},
        {"space", [](DrivingTestWorld&) { Input::setKey(Key::Space, true); }, 0, 0, 1, 0},
        {"gamepad", [](DrivingTestWorld&) { Input::setGamepadStick({-0.5f, 0.8f}, true); }, 0.8f, 0, 0, -0.5f},
        {"gas pedal", [](DrivingTestWorld& w) { control(w, "Gas").setPressed(true); }, 1, 0, 0, 0},
        {"left button", [](DrivingTestWorld& w) { control(w, "Left").setPressed(true); }, 0, 0, 0, -1},
        {"steering wheel", [](DrivingTestWorld& w) {
             // The wheel steers only as the chosen control: the next case sets the same 0.4
             // without choosing it and expects 0.
             VehicleControlSettings::setMobileControl(MobileControl::SteeringWheel);
             control(w, "SteeringWheel").setValue(0.4f);
         }, 0, 0, 0, 0.4f},
        {"wheel while touch buttons are chosen", [](DrivingTestWorld& w) { control(w, "SteeringWheel").setValue(0.4f); },
         0, 0, 0, 0},
        {"joystick", [](DrivingTestWorld& w) {
             // One stick gives both inputs: x 0.3 becomes steer, y 0.6 becomes fuel.
             VehicleControlSettings::setMobileControl(MobileControl::Joystick);
             control(w, "Joystick").setAxis({0.3f, 0.6f});
         }, 0.6f, 0, 0, 0.3f},
        {"tilt by mouse", [](DrivingTestWorld&) {
             VehicleControlSettings::setMobileControl(MobileControl::Tilt);
             Screen::setSize(800, 600);
             // x = 800 on a screen 800 wide is the right edge, hence full steer to the right.
             Input::setMousePosition({800, 300});
         }, 0, 0, 0, 1},
    };
    for (const Case& k : cases)
        for (bool refusing : {false, true}) {
            // A world for each run, so speed and held controls don't carry over from one case to
            // the next.
            DrivingTestWorld w;
            w.car->canControl = !refusing;
            k.press(w);
            w.frames(2);
            VehicleController& v = *w.car;
            float expectFuel = refusing ? 0 : k.fuel, expectBrake = refusing ? 0 : k.brake;
            EXPECT_NEAR(v.fuelInput, expectFuel, 1e-4f) << k.name << (refusing ? " (refused)" : "");
            EXPECT_NEAR(v.brakeInput, expectBrake, 1e-4f) << k.name;
            EXPECT_NEAR(v.handbrakeInput, refusing ? 0 : k.handbrake, 1e-4f) << k.name;
            EXPECT_NEAR(v.steerInput, refusing ? 0 : k.steer, 1e-4f) << k.name;
            VehicleControlSettings::setMobileControl(MobileControl::TouchButtons);
        }
}

TEST_F(Controls, TheBrakePedalReversesFromStandstill) {
    DrivingTestWorld w;
    w.normal();
    // The table above expects this key to give brake 1; held from rest, it must make the car back
    // up.
    Input::setKey(Key::Down, true);
    w.seconds(3);
    EXPECT_TRUE(w.car->reversing);
    // Velocity along the sleigh's own forward axis: below -2 means it really moves backwards,
    // faster than 2 m/s.
    EXPECT_LT(glm::dot(w.rb->velocity(), w.sleigh->transform.forward()), -2.0f);
    EXPECT_LE(w.car->speed, w.car->reverseSpeed * 1.01f);
}

TEST_F(Controls, AnAutopilotsInputsAreLeftAlone) {
    DrivingTestWorld w;
    w.normal();
    Input::setKey(Key::Down, true);  // the player's keys must not fight the autopilot
    w.drive(0.5f, -0.25f);
    w.seconds(2);
    // Compared exactly, since the values must be left untouched and not merely close. The brake
    // stays 0 although Down is held.
    EXPECT_EQ(w.car->fuelInput, 0.5f);
    EXPECT_EQ(w.car->steerInput, -0.25f);
    EXPECT_EQ(w.car->brakeInput, 0.0f);
    EXPECT_GT(w.car->speed, 10.0f);
}

TEST_F(Controls, MobileControlChoiceIsOneOfFour) {
    {
        TestEngine t;
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(VehicleControlSettings::setMobileControl(i));
            EXPECT_EQ(int(VehicleControlSettings::mobileControl()), i);
        }
        // -1 and 4 lie just outside the valid 0 to 3. A refused value keeps the last good choice,
        // which the loop above left at 3, Joystick.
        for (int bad : {-1, 4, 99}) {
            EXPECT_FALSE(VehicleControlSettings::setMobileControl(bad));
            EXPECT_EQ(VehicleControlSettings::mobileControl(), MobileControl::Joystick);
        }
    }
    // The first engine ended with its block, set to Joystick; a new one must start from the
    // default.
    TestEngine other;
    EXPECT_EQ(VehicleControlSettings::mobileControl(), MobileControl::TouchButtons) << "one choice per engine";
}

TEST_F(Controls, PressHookSeesTheFlagSetOnPressAndStillSetOnRelease) {
    PhysicsTestWorld w;
    VehicleTouchControl& gas = control(w, "Gas");
    std::vector<std::string> seen;
    VehiclePackage& package = VehiclePackage::of(w.engine);
    package.pressChanged.connect([&](VehicleTouchControl& c, bool down) {
        // Notes the flag as it stands during the call, since a listener may read it: on release it
        // is cleared only after the hook has run.
        seen.push_back(std::string(down ? "press" : "release") + (c.pressed ? " flag on" : " flag off"));
    });
    gas.onPress.AddListener([&] { seen.push_back("onPress"); });
    gas.onRelease.AddListener([&] { seen.push_back("onRelease"); });
    gas.OnPointerDown({});
    gas.OnPointerDown({});  // still held: nothing new
    gas.OnPointerUp({});
    gas.setPressed(true);
    gas.gameObject().SetActive(false);  // hidden while held: released
    // Two full rounds, one by pointer and one by setPressed and hiding. In each, the package's
    // hook comes before the control's own event, and the repeated OnPointerDown adds nothing.
    std::vector<std::string> expected = {"press flag on",   "onPress", "release flag on", "onRelease",
                                         "press flag on",   "onPress", "release flag on", "onRelease"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(gas.pressed);
    EXPECT_TRUE(package.activeControls.empty());
}

TEST_F(Controls, FollowCameraSitsBehindAndAboveItsTarget) {
    DrivingTestWorld w({0, 0.3f, -100});
    VehicleController* chosen = w.car;
    // Set before the camera is added: the target is checked right after AddComponent, with no
    // frame in between.
    VehiclePackage::of(w.engine).followTarget = [&] { return chosen; };
    Object& cam = w.engine.CreateObject("SleighCAM");
    auto* follow = cam.AddComponent<VehicleFollowCamera>();
    ASSERT_EQ(follow->target.get(), w.car);

    w.normal();
    // The curve swings the camera out first, so that settling behind the car on the straight is a
    // real test.
    w.drive(1, 0.3f);
    w.seconds(4);
    w.drive(1, 0.0f);
    w.seconds(3);  // a straight: the camera settles behind
    glm::vec3 car = w.position(), me = cam.transform.position();
    // Points from the camera to the car, so lying along the car's forward axis means the camera is
    // behind it. Height is left out here and checked on its own.
    glm::vec3 back = car - me;
    EXPECT_NEAR(me.y - car.y, follow->height, 0.3f);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(back.x, 0, back.z)), w.sleigh->transform.forward()), 0.95f);
    EXPECT_NEAR(glm::length(glm::vec2(back.x, back.z)), follow->distance, 1.0f);
    glm::vec3 aim = glm::normalize(car + glm::vec3(0, follow->lookAtHeight, 0) - me);
    // A cosine of 0.999 allows the view to be about 2.6 degrees off the aim point above the car.
    EXPECT_GT(glm::dot(cam.transform.forward(), aim), 0.999f);

    // A reset far away: the camera jumps instead of sweeping across the level.
    w.sleigh->transform.localPosition = {100, 0.3f, 100};
    w.frames(1);
    // Distance plus height is more than the straight line to a camera in its place, and the extra
    // metre is leeway. One frame must be enough to get there.
    EXPECT_LT(glm::length(cam.transform.position() - w.position()), follow->distance + follow->height + 1.0f);
}

}  // namespace
