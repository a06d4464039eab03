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

// A level's snowfield is one box a kilometre and more across: the runners' rays must find its top
// as exactly as the field's, or the sleigh skips along on its springs and crawls.
TEST(Driving, KeepsItsRunnersOnGroundOfAnySize) {
    for (glm::vec3 ground : {glm::vec3(400, 2, 400), glm::vec3(1200, 2, 2200), glm::vec3(4000, 10, 4000)}) {
        SCOPED_TRACE(testing::Message() << "ground " << ground.x << " x " << ground.z << " m");
        DrivingTestWorld w({0, 0.3f, 0}, ground);
        w.normal();
        w.drive(1);
        float reached = -1;
        int lost = 0;
        for (int i = 1; i <= 200; ++i) {
            w.frames(1);
            lost += 4 - w.car->wheelsOnGround();
            if (reached < 0 && w.car->speed >= 0.95f * 45) reached = i * 0.02f;
        }
        EXPECT_EQ(lost, 0) << "wheel steps off the ground";
        EXPECT_GT(reached, 0.0f);
        EXPECT_LT(reached, 3.0f);
        EXPECT_NEAR(w.position().y, 0.28f, 0.02f);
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
    bool out = false;            // back on the ground past the loop
    glm::vec3 exit{0.0f};        // where
    float exitHeading = 0.0f;    // degrees off +Z, positive to the right
    glm::vec3 end{0.0f}, up{0.0f};
};

// Arriving at the normal top speed, on the boost from `runUp` metres before the loop (the field's
// loop stands at z = 80, its exit lane 9 m to the right) until past the top, as in a level;
// without a run-up, on the normal tuning all the way.
LoopRun runAtTheLoop(float runUp, float throttle = 1.0f) {
    DrivingTestWorld w({40, 0.3f, 80.0f - std::max(runUp, 0.0f) - 60.0f});
    w.normal();
    w.rb->setVelocity({0, 0, 45.0f / 3.6f});
    w.drive(throttle);
    LoopRun r;
    bool overTop = false;
    for (int i = 0; i < 800 && w.position().z < 130.0f; ++i) {
        Transform& t = w.sleigh->transform;
        if (runUp > 0 && !overTop && w.position().z > 80.0f - runUp) w.boost();
        if (t.up().y < 0.0f && !overTop) {
            overTop = true;
            w.normal();
        }
        w.frames(1);
        r.highest = std::max(r.highest, w.position().y);
        r.lowestUp = std::min(r.lowestUp, t.up().y);
        if (overTop && !r.out && t.up().y > 0.95f && w.position().y < 0.5f) {
            r.out = true;
            r.exit = w.position();
            r.exitHeading = glm::degrees(std::atan2(t.forward().x, t.forward().z));
        }
    }
    r.end = w.position();
    r.up = w.sleigh->transform.up();
    return r;
}

TEST(Driving, BoostedSleighGoesRoundTheLoop) {
    struct Case {
        float runUp, throttle;
    } cases[] = {{8, 1}, {8, 0.85f}, {30, 1}, {50, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "run-up " << c.runUp << " m, throttle " << c.throttle);
        LoopRun r = runAtTheLoop(c.runUp, c.throttle);
        EXPECT_GT(r.highest, 19.0f);   // up to the top, 20 m above the ground
        EXPECT_LT(r.lowestUp, -0.9f);  // upside down there
        ASSERT_TRUE(r.out);            // and out the other side
        EXPECT_NEAR(r.exit.x, 40.0f + 9.0f, 3.0f) << "in the exit lane";
        EXPECT_NEAR(r.exitHeading, 0.0f, 5.0f);
        EXPECT_GT(r.end.z, 129.0f);
        EXPECT_NEAR(r.end.y, 0.3f, 0.5f);
        EXPECT_GT(r.up.y, 0.8f);
    }
    LoopRun normal = runAtTheLoop(0);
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
        // Each gate saw every one of the sleigh's "Player" colliders go through.
        int colliders = int(w.sleigh->GetComponentsInChildren<Collider>().size());
        int entered = 0, left = 0;
        for (auto& e : TriggerLog::events) {
            entered += e.rfind("Gate", 0) == 0 && e.ends_with("<Player:Enter");
            left += e.rfind("Gate", 0) == 0 && e.ends_with("<Player:Exit");
        }
        EXPECT_EQ(entered, gates ? 10 * colliders : 0);
        EXPECT_EQ(left, gates ? 10 * colliders : 0);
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
