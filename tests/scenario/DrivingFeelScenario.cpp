#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "ScenarioFixture.h"
#include "mission/AutopilotRoute.h"
#include "mission/SpeedChangerForLoop.h"
#include "platform/input/Input.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

// How the sleigh drives in the real levels on the keyboard, as a player meets it: how soon it is
// at top speed, how quickly the steering answers and lets go, whether full lock takes the road's
// bends at top speed, and how it comes out of each loop.
namespace {

constexpr float kTop = 45.0f;        // km/h, the normal tuning
constexpr float kHalfRoad = 4.5f;    // metres, the roads round the loops
constexpr float kStep = 0.02f;

// The tightest bend of a road, as the radius (metres) of the sharpest turn over `window` metres
// of it; a jump of more than 60 degrees between two pieces (a loop's) splits the road.
float tightestBend(const std::vector<glm::vec3>& points, float window = 16.0f) {
    std::vector<std::vector<std::pair<float, float>>> pieces(1);  // (arc length, heading) per point
    float s = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 d(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z);
        float length = glm::length(d);
        if (length < 1e-3f) continue;
        float heading = std::atan2(d.x, d.y);
        auto& piece = pieces.back();
        if (!piece.empty() && std::fabs(std::remainder(heading - piece.back().second, glm::two_pi<float>())) >
                                  glm::radians(60.0f))
            pieces.emplace_back();
        pieces.back().push_back({s, heading});
        s += length;
    }
    auto headingAt = [](const std::vector<std::pair<float, float>>& piece, float at) {
        float h = piece.front().second;
        for (auto& [start, heading] : piece)
            if (start <= at) h = heading;
        return h;
    };
    float tightest = 1e9f;
    for (auto& piece : pieces) {
        if (piece.size() < 2) continue;
        for (float at = piece.front().first; at + window <= piece.back().first; at += 1.0f) {
            float turn = std::fabs(std::remainder(headingAt(piece, at + window) - headingAt(piece, at), glm::two_pi<float>()));
            if (turn > 1e-4f) tightest = std::min(tightest, window / turn);
        }
    }
    return tightest;
}

struct LoopExit {
    bool through = false;  // round the loop and out at its far side
    float settle = 99;     // seconds from the exit to at most 1.2 x the top speed
    float exitSpeed = 0;   // km/h
    float offLane = 0;     // metres, the farthest from the exit lane's centre in the 3 s after the exit
    float lowestUp = 1;    // the sleigh's up axis, lowest in those 3 s
};

struct LevelFeel {
    float toTop = 99;      // seconds from the moment it can be driven to 95% of top speed
    float answer = 99;     // seconds from the key to half the full-lock turning rate
    float recentre = 99;   // seconds from letting go to a tenth of it
    float lockRadius = 0;  // metres, full lock at top speed
    float tightest = 0;    // metres, the road's tightest bend
    std::vector<LoopExit> loops;
};

struct Feel : Scenario {
    Object& sleigh() { return *gm().Sleigh; }
    VehicleController& vehicle() { return *sleigh().GetComponent<VehicleController>(); }
    float yawRate() { return vehicle().rigid()->angularVelocity().y; }
    static void keys(bool left, bool right) {
        Input::setKey(Key::Left, left);
        Input::setKey(Key::Right, right);
    }

    // From the start line, Up held from the first frame: the sleigh can be driven one second in.
    float accelerate() {
        Input::setKey(Key::Up, true);
        for (int i = 0; i < 200 && !gm().SleighController; ++i) t.frames(1);
        for (int i = 1; i <= 500; ++i) {
            t.frames(1);
            if (vehicle().speed >= 0.95f * kTop) return i * kStep;
        }
        return 99;
    }

    // At top speed, full lock to the left for half a second, then let go.
    void steer(LevelFeel& f) {
        t.seconds(0.5);
        std::vector<float> held, released;
        keys(true, false);
        for (int i = 0; i < 25; ++i) t.frames(1), held.push_back(std::fabs(yawRate()));
        float full = (held[22] + held[23] + held[24]) / 3;
        f.lockRadius = vehicle().speed / 3.6f / full;
        keys(false, false);
        for (int i = 0; i < 25; ++i) t.frames(1), released.push_back(std::fabs(yawRate()));
        for (size_t i = 0; i < held.size() && f.answer > 90; ++i)
            if (held[i] >= 0.5f * full) f.answer = (i + 1) * kStep;
        for (size_t i = 0; i < released.size() && f.recentre > 90; ++i)
            if (released[i] <= 0.1f * full) f.recentre = (i + 1) * kStep;
    }

    // Arriving on the run-up at top speed, Up held and the wheel straight through the loop; out of
    // it, steering with the arrow keys for the exit lane as a player would.
    LoopExit driveLoop(SpeedChangerForLoop& zone) {
        Object& loopObject = *zone.gameObject().parent();
        Transform& loop = loopObject.transform;
        float shift = loopObject.GetComponentInChildren<MeshCollider>()->shape.shift;
        Rigidbody& body = *vehicle().rigid();
        sleigh().transform.setPositionAndRotation(loop.TransformPoint({0, 0.3f, -60}), loop.rotation());
        body.setIsKinematic(true);
        body.setIsKinematic(false);
        body.setVelocity(loop.forward() * (kTop / 3.6f));
        Input::setKey(Key::Up, true);
        keys(false, false);
        LoopExit r;
        bool overTop = false;
        float exitAt = -1;
        for (int i = 1; i <= 600; ++i) {
            t.frames(1);
            Transform& me = sleigh().transform;
            glm::vec3 local = loop.InverseTransformPoint(me.position());
            float up = me.up().y;
            overTop = overTop || up < -0.5f;
            if (overTop && exitAt < 0 && up > 0.95f && local.y < 1.0f) {
                exitAt = i * kStep;
                r.through = true;
                r.exitSpeed = vehicle().speed;
            }
            if (exitAt < 0) continue;
            float since = i * kStep - exitAt;
            if (vehicle().speed <= 1.2f * kTop) r.settle = std::min(r.settle, since);
            r.offLane = std::max(r.offLane, std::fabs(local.x - shift));
            r.lowestUp = std::min(r.lowestUp, up);
            glm::vec3 aim = me.InverseTransformPoint(loop.TransformPoint({shift, 0, local.z + 12}));
            float angle = glm::degrees(std::atan2(aim.x, std::max(aim.z, 0.5f)));
            keys(angle < -4, angle > 4);
            if (since >= 3) break;
        }
        keys(false, false);
        return r;
    }

    void TearDown() override {
        Input::setKey(Key::Up, false);
        keys(false, false);
    }
};

TEST_F(Feel, OnTheKeyboardInEveryLevel) {
    std::printf("level  to 95%%  answer  recentre  lock radius  tightest bend  loop exits (km/h -> 54 km/h in s, off lane m)\n");
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Time::setTimeScale(1);
        playLevel(level);
        LevelFeel f;
        f.toTop = accelerate();
        steer(f);
        f.tightest = tightestBend(t.engine.FindObjectOfType<AutopilotRoute>()->worldPoints());
        for (SpeedChangerForLoop* zone : gm().Levels->GetComponentsInChildren<SpeedChangerForLoop>(true))
            f.loops.push_back(driveLoop(*zone));

        std::printf("%5d  %5.2f s  %4.2f s  %6.2f s  %9.1f m  %11.1f m ", level, f.toTop, f.answer, f.recentre,
                    f.lockRadius, f.tightest);
        for (const LoopExit& l : f.loops) std::printf(" %.0f->%.2f s,%.1f m", l.exitSpeed, l.settle, l.offLane);
        std::printf("\n");

        EXPECT_LE(f.toTop, 3.0f);
        EXPECT_LE(f.answer, 0.1f);
        EXPECT_LE(f.recentre, 0.2f);
        EXPECT_LT(f.lockRadius, f.tightest) << "full lock takes the tightest bend at top speed";
        EXPECT_EQ(f.loops.size(), level == 1 ? 0u : level == 5 ? 3u : level == 2 ? 1u : 2u);
        for (size_t i = 0; i < f.loops.size(); ++i) {
            const LoopExit& l = f.loops[i];
            SCOPED_TRACE("loop " + std::to_string(i + 1));
            EXPECT_TRUE(l.through);
            EXPECT_LE(l.settle, 2.0f) << "back to 1.2 x the top speed, from " << l.exitSpeed << " km/h";
            EXPECT_LT(l.offLane, kHalfRoad) << "on the road after the loop";
            EXPECT_GT(l.lowestUp, 0.9f) << "neither spun nor rolled";
        }
    }
}

// Holding Up from the start line and nothing else picks up the first two gifts.
TEST_F(Feel, StraightOnFromTheStartPicksUpTheFirstTwoGifts) {
    for (int level = 0; level <= 5; ++level) {  // 0: the tutorial
        SCOPED_TRACE(level ? "level " + std::to_string(level) : std::string("the tutorial"));
        Time::setTimeScale(1);
        if (level) {
            playLevel(level);
        } else {
            prefs().SetInt("Tutorial", 0);
            start();
        }
        const std::string name = level ? "Level " + std::to_string(level) : "Tutorial";
        const float past = anywhere(name + "/Gifts/Gift 2")->transform.position().z + 2;
        Input::setKey(Key::Up, true);
        for (int i = 0; i < 600 && gm().Sleigh->transform.position().z < past; ++i) t.frames(1);
        EXPECT_GE(MissionRecord::current().gifts, 2) << MissionResultLine();
        EXPECT_EQ(MissionRecord::current().crashes, 0);
    }
}

}  // namespace
