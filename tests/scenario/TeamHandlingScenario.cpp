#include "ScenarioFixture.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

// The showroom's stats in the mission: each team and sleigh grips, steers and brakes a little
// differently, within 15% of the vehicle's own handling, while the engine's tuning is the
// mission's for every one of them.
namespace {

struct TeamHandling : Scenario {
    VehicleController& play(int combination) {
        prefs().SetInt("Sleigh", combination);
        Time::setTimeScale(1);
        playLevel(1);
        t.seconds(1.2);  // the sleigh is switched on and tuned
        return *gm().Sleigh->GetComponent<VehicleController>();
    }
    // Metres from full speed to a standstill on the brake key, on level 1's opening straight.
    float stoppingDistance(VehicleController& v) {
        Input::setKey(Key::Up, true);
        t.seconds(3.5);
        Input::setKey(Key::Up, false);
        Input::setKey(Key::Down, true);
        glm::vec3 from = gm().Sleigh->transform.position();
        for (int i = 0; i < 300 && v.speed > 0.5f; ++i) t.frames(1);
        Input::setKey(Key::Down, false);
        return glm::distance(from, gm().Sleigh->transform.position());
    }
};

TEST_F(TeamHandling, StatsShapeGripSteeringAndBrakesButNeverTheTuning) {
    const VehicleController own;
    auto within = [](float value, float base) { return value >= 0.85f * base - 1e-3f && value <= 1.15f * base + 1e-3f; };
    float grip[12], steering[12], brakes[12];
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("\"Sleigh\" " + std::to_string(k));
        VehicleController& v = play(k);
        EXPECT_TRUE(v.enabled());
        EXPECT_EQ(v.maxspeed, 45);
        EXPECT_EQ(v.engineTorque, 1000);
        EXPECT_EQ(v.minEngineRPM, 1500);
        EXPECT_EQ(v.maxEngineRPM, 5000);
        EXPECT_TRUE(within(v.wheelFriction, own.wheelFriction)) << v.wheelFriction;
        EXPECT_TRUE(within(v.steerSpeed, own.steerSpeed)) << v.steerSpeed;
        EXPECT_TRUE(within(v.brakeTorque, own.brakeTorque)) << v.brakeTorque;
        grip[k] = v.wheelFriction, steering[k] = v.steerSpeed, brakes[k] = v.brakeTorque;
    }
    // The free team with the free sleigh (0) has the lowest stats, the white team with the golden
    // sleigh (11) the highest; a stronger team (4 × reindeer + sleigh) grips better with the same sleigh.
    EXPECT_LT(grip[0], grip[11]);
    EXPECT_LT(steering[0], steering[11]);
    EXPECT_LT(brakes[0], brakes[11]);
    EXPECT_LT(grip[1], grip[5]);
    EXPECT_LT(grip[5], grip[9]);

    // And the player feels it: the golden team stops in a shorter distance.
    float free = stoppingDistance(play(0));
    float golden = stoppingDistance(play(11));
    std::printf("stopping from 45 km/h: %.1f m (free team), %.1f m (golden team)\n", free, golden);
    EXPECT_LT(golden, 0.92f * free);
}

}  // namespace
