#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/vehicle/DrivingTestWorld.h"
#include "platform/vehicle/VehiclePackage.h"

namespace {

TEST(Driving, TopSpeedFollowsTheTuning) {
    struct Case {
        float maxspeed, torque, minRpm, maxRpm;
        float within;  // seconds to 95% of top speed
    } cases[] = {{45, 1000, 1500, 5000, 4.0f}, {90, 2000, 1500, 6000, 5.0f}, {200, 3000, 5000, 12000, 6.5f}};
    for (const Case& k : cases) {
        DrivingTestWorld w;
        w.tune(k.maxspeed, k.torque, k.minRpm, k.maxRpm);
        w.drive(1);
        float reached = -1, rpm = 0;
        for (int i = 1; i <= 400; ++i) {
            w.frames(1);
            if (reached < 0 && w.car->speed >= 0.95f * k.maxspeed) reached = i * 0.02f;
        }
        float measured = glm::length(w.rb->velocity()) * 3.6f;  // km/h, from the body itself
        rpm = w.car->engineRPM;
        EXPECT_GT(reached, 0.5f) << k.maxspeed;
        EXPECT_LT(reached, k.within) << k.maxspeed;
        EXPECT_NEAR(measured, k.maxspeed, 0.03f * k.maxspeed) << k.maxspeed;
        EXPECT_NEAR(w.car->speed, measured, 0.5f);
        EXPECT_LE(measured, k.maxspeed * 1.001f);
        EXPECT_NEAR(rpm, k.maxRpm, 0.05f * k.maxRpm) << "the engine revs up to its bound";
        EXPECT_EQ(w.car->wheelsOnGround(), 4);
    }
}

TEST(Driving, TurnsWhereItIsSteeredWithoutRollingOver) {
    for (float steer : {1.0f, -1.0f}) {
        DrivingTestWorld w({0, 0.3f, -100});
        w.normal();
        w.drive(1);
        w.seconds(4);
        glm::vec3 start = w.position();
        w.drive(1, steer);
        float lowestUp = 1.0f, turned = 0.0f;
        glm::vec3 last = w.sleigh->transform.forward();
        for (int i = 0; i < 300; ++i) {
            w.frames(1);
            lowestUp = std::min(lowestUp, w.sleigh->transform.up().y);
            glm::vec3 f = w.sleigh->transform.forward();
            turned += std::asin(std::clamp(glm::cross(last, f).y, -1.0f, 1.0f));
            last = f;
        }
        EXPECT_GT(lowestUp, 0.9f) << steer;
        // Turning about +Y goes from +Z towards +X: to the right.
        EXPECT_GT(turned * steer, glm::pi<float>()) << "full circles at full lock, steer " << steer;
        EXPECT_GT((w.position().x - start.x) * steer, -50.0f);
        EXPECT_EQ(w.car->wheelsOnGround(), 4);
    }
}

TEST(Driving, ComesToRestOnItsBrakes) {
    DrivingTestWorld w;
    w.normal();
    w.drive(1);
    w.seconds(5);
    w.drive(0, 0, 1);
    w.seconds(3);
    EXPECT_LT(w.car->speed, 0.5f);
    glm::vec3 stopped = w.position();
    w.seconds(2);
    EXPECT_LT(glm::length(w.position() - stopped), 0.02f);
}

// What the game does when the sleigh reaches the drop spot: input refused, brakes full, body at rest.
TEST(Driving, HaltedSleighDoesNotCreepWhateverThePlayerPresses) {
    DrivingTestWorld w;
    w.normal();
    Input::setKey(Key::Up, true);
    w.seconds(3);
    ASSERT_GT(w.car->speed, 30.0f);
    VehicleController& v = *w.car;
    v.canControl = false;
    v.engineRunning = false;
    v.fuelInput = 0;
    v.speed = 0;
    v.brakeInput = 1;
    v.handbrakeInput = 1;
    w.rb->setVelocity({0, 0, 0});
    w.rb->setIsKinematic(true);
    w.rb->setIsKinematic(false);
    w.frames(5);
    glm::vec3 halted = w.position();
    Input::setKey(Key::Left, true);
    w.seconds(5);
    EXPECT_LT(glm::length(w.position() - halted), 0.05f);
    EXPECT_EQ(v.fuelInput, 0.0f);
    EXPECT_EQ(v.steerInput, 0.0f);
    EXPECT_LT(v.speed, 0.2f);
}

TEST(Driving, AKinematicSleighHoldsStillAndDrivesOnWhenReleased) {
    DrivingTestWorld w;
    w.normal();
    w.drive(1);
    w.rb->setIsKinematic(true);  // a cut-scene takes the sleigh
    glm::vec3 held = w.position();
    w.seconds(1);
    EXPECT_EQ(w.position(), held);
    w.rb->setIsKinematic(false);
    w.seconds(2);
    glm::vec3 p = w.position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(w.car->speed, 20.0f);
    EXPECT_EQ(w.car->wheelsOnGround(), 4);
}

struct LoopRun {
    float highest = 0.0f;
    float lowestUp = 1.0f;
    glm::vec3 end{0.0f};
    glm::vec3 forward{0.0f}, up{0.0f};
};

LoopRun runAtTheLoop(bool boosted, float runUp) {
    DrivingTestWorld w({40, 0.3f, 80.0f - runUp});
    if (boosted) w.boost(); else w.normal();
    w.drive(1);
    LoopRun r;
    for (int i = 0; i < 500 && w.position().z < 130.0f; ++i) {
        w.frames(1);
        r.highest = std::max(r.highest, w.position().y);
        r.lowestUp = std::min(r.lowestUp, w.sleigh->transform.up().y);
    }
    r.end = w.position();
    r.forward = w.sleigh->transform.forward();
    r.up = w.sleigh->transform.up();
    return r;
}

TEST(Driving, BoostedSleighGoesRoundTheLoop) {
    for (float runUp : {30.0f, 50.0f}) {
        LoopRun r = runAtTheLoop(true, runUp);
        EXPECT_GT(r.highest, 19.0f) << runUp;          // up to the top, 20 m above the ground
        EXPECT_LT(r.lowestUp, -0.9f) << runUp;         // upside down there
        EXPECT_GT(r.end.z, 129.0f) << runUp;           // and out the other side
        EXPECT_NEAR(r.end.x, 40.0f + 9.0f, 4.0f) << runUp;  // in the exit lane
        EXPECT_NEAR(r.end.y, 0.3f, 0.5f) << runUp;
        EXPECT_GT(r.forward.z, 0.9f) << runUp;
        EXPECT_GT(r.up.y, 0.8f) << runUp;
    }
    // As in a level: at the normal top speed into a boost zone 15 m before the loop.
    {
        DrivingTestWorld w({40, 0.3f, -40});
        w.normal();
        w.drive(1);
        while (w.position().z < 65.0f) w.frames(1);
        w.boost();
        float highest = 0.0f;
        for (int i = 0; i < 500 && w.position().z < 130.0f; ++i) {
            w.frames(1);
            highest = std::max(highest, w.position().y);
        }
        EXPECT_GT(highest, 19.0f);
        EXPECT_GT(w.position().z, 129.0f);
        EXPECT_GT(w.sleigh->transform.up().y, 0.8f);
    }
    LoopRun normal = runAtTheLoop(false, 80.0f);
    EXPECT_LT(normal.highest, 19.0f) << "the normal tuning is too slow for the loop";
}

TEST(Driving, TriggersNeverChangeHowItDrives) {
    glm::vec3 ends[2];
    for (int gates = 0; gates < 2; ++gates) {
        DrivingTestWorld w({0, 0.3f, -30});
        Object& row = *w.field->Find("Gates");
        for (auto& gate : row.children()) gate->AddComponent<TriggerLog>();
        row.SetActive(gates == 1);
        TriggerLog::events.clear();
        w.boost();
        w.drive(1);
        int lost = 0;
        for (int i = 0; i < 300; ++i) {
            w.frames(1);
            lost += 4 - w.car->wheelsOnGround();
        }
        EXPECT_GT(w.position().z, 120.0f);
        EXPECT_EQ(lost, 0) << "gates " << gates;
        EXPECT_EQ(w.physics().stats().triggers, gates ? 10u : 0u);
        // Each gate saw both of the sleigh's "Player" colliders go through.
        int entered = 0, left = 0;
        for (auto& e : TriggerLog::events) {
            entered += e.rfind("Gate", 0) == 0 && e.ends_with("<Player:Enter");
            left += e.rfind("Gate", 0) == 0 && e.ends_with("<Player:Exit");
        }
        EXPECT_EQ(entered, gates ? 20 : 0);
        EXPECT_EQ(left, gates ? 20 : 0);
        ends[gates] = w.position();
    }
    EXPECT_LT(glm::length(ends[0] - ends[1]), 1e-3f);
}

TEST(Driving, StartHookRunsForEveryVehicleAtItsFirstFrame) {
    PhysicsTestWorld w;
    std::vector<VehicleController*> started;
    VehiclePackage::of(w.engine).vehicleStarted.connect([&](VehicleController& v) { started.push_back(&v); });
    Object* first = w.engine.Instantiate("Test/PhysicsSleigh");
    w.frames(1);
    Object* second = w.engine.Instantiate("Test/PhysicsSleigh");
    EXPECT_EQ(started.size(), 1u) << "not before its first frame";
    w.frames(1);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], first->GetComponent<VehicleController>());
    EXPECT_EQ(started[1], second->GetComponent<VehicleController>());
}

}  // namespace
