// Cost of a physics step with the sleigh driving a triangle-mesh track among trigger volumes, of
// the first (loading) step, of enter/leave detection, and the headless speed of the test field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Simulation.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kTrackRadius = 150.0f;

Engine::Config config() {
    Engine::Config c;
    c.seed = 1;
    return c;
}

// Keeps the sleigh on the circular track, counter-clockwise, at full throttle.
void autopilot(VehicleController& v) {
    glm::vec3 p = v.transform().position();
    glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z));
    glm::vec3 along(-radial.z, 0, radial.x);
    float off = glm::length(glm::vec2(p.x, p.z)) - kTrackRadius;
    glm::vec3 wanted = glm::normalize(along - radial * std::clamp(off * 0.1f, -0.5f, 0.5f));
    glm::vec3 f = v.transform().forward();
    float error = std::atan2(glm::cross(f, wanted).y, glm::dot(f, wanted));
    v.externalInput = true;
    v.fuelInput = 1.0f;
    v.steerInput = std::clamp(error * 3.0f, -1.0f, 1.0f);
}

// A circular road of triangles, N trigger volumes scattered over the square around it (a share of
// them on the road itself), and the test sleigh driving round.
struct Track {
    Engine engine{config()};
    VehicleController* car = nullptr;
    int64_t wheelSteps = 0, wheelsLost = 0;

    explicit Track(int triggers) {
        Log::setEcho(false);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        addPhysicsSystems(engine);
        Object& road = engine.CreateObject("Road");
        auto* mesh = road.AddComponent<MeshCollider>();
        mesh->shape.shape = "road";
        mesh->shape.width = 12.0f;
        for (int i = 0; i <= 256; ++i) {
            float a = glm::two_pi<float>() * float(i) / 256.0f;
            mesh->shape.points.push_back({kTrackRadius * std::cos(a), 0.0f, kTrackRadius * std::sin(a)});
        }
        Object& net = engine.CreateObject("Net");  // under everything, should the sleigh leave the road
        net.transform.localPosition = {0, -3, 0};
        net.AddComponent<BoxCollider>()->size = {1000, 1, 1000};

        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-200.0f, 200.0f), round(0.0f, glm::two_pi<float>());
        Object& gifts = engine.CreateObject("Gifts");
        for (int i = 0; i < triggers; ++i) {
            Object& g = engine.CreateObject("Gift", &gifts);
            g.tag = "Gift";
            if (i % 10 == 0) {  // one in ten stands on the road
                float a = round(random);
                g.transform.localPosition = {kTrackRadius * std::cos(a), 1.0f, kTrackRadius * std::sin(a)};
            } else {
                g.transform.localPosition = {across(random), 1.0f, across(random)};
            }
            auto* box = g.AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 2, 2};
        }
        Object* sleigh = engine.Instantiate("Test/PhysicsSleigh");
        sleigh->transform.localPosition = {kTrackRadius, 0.3f, 0};
        car = sleigh->GetComponent<VehicleController>();
        car->maxspeed = 45;
        for (int i = 0; i < 150; ++i) step();  // up to speed
        wheelSteps = wheelsLost = 0;
    }

    void step() {
        autopilot(*car);
        engine.Frame(0.02);
        wheelSteps += 4;
        wheelsLost += 4 - car->wheelsOnGround();
    }
};

void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// One frame of 0.02 s: the sleigh's FixedUpdate, the physics step and its trigger events.
void BM_DrivingStep(benchmark::State& state) {
    Track track(int(state.range(0)));
    PhysicsWorld& world = *track.engine.system<PhysicsWorld>();
    std::vector<double> us;
    int64_t overlaps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        track.step();
        double t = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(t);
        us.push_back(t * 1e6);
        overlaps += int64_t(world.stats().overlaps);
    }
    report(state, us);
    state.counters["wheels_lost"] = double(track.wheelsLost);
    state.counters["touching"] = double(overlaps) / double(us.size());
    state.counters["triggers"] = double(world.stats().triggers);
}
BENCHMARK(BM_DrivingStep)->Arg(0)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The physics world's part alone (no component updates), as above.
void BM_PhysicsStepOnly(benchmark::State& state) {
    Track track(int(state.range(0)));
    PhysicsWorld& world = *track.engine.system<PhysicsWorld>();
    std::vector<double> us;
    for (auto _ : state) {
        autopilot(*track.car);
        track.car->FixedUpdate();
        auto t0 = Clock::now();
        world.fixedStep(0.02f);
        double t = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(t);
        us.push_back(t * 1e6);
    }
    report(state, us);
}
BENCHMARK(BM_PhysicsStepOnly)->Arg(0)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Loading: creating N triggers and the first frame, which takes the broad phase's first pass.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto track = std::make_unique<Engine>(config());
        Log::setEcho(false);
        addCoreSystems(*track, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(*track);
        addPhysicsSystems(*track);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> across(-200.0f, 200.0f);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            Object& g = track->CreateObject("Gift");
            g.transform.localPosition = {across(random), 1.0f, across(random)};
            auto* box = g.AddComponent<BoxCollider>();
            box->isTrigger = true;
        }
        track->Frame(0.02);
        state.PauseTiming();
        track.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Enter and leave detection in a driving step: finding the touching trigger pairs after the step
// (the moving colliders' look-ups in the trigger field, Bullet's pairs) and diffing them.
void BM_EnterLeaveDetection(benchmark::State& state) {
    Track track(int(state.range(0)));
    physics::Simulation& sim = track.engine.system<PhysicsWorld>()->simulation();
    physics::TriggerTracker tracker;
    std::vector<physics::TriggerTracker::Pair> pairs;
    for (auto _ : state) {
        track.step();
        auto t0 = Clock::now();
        sim.collectTouching(pairs);
        tracker.update(pairs);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_EnterLeaveDetection)->Arg(0)->Arg(300)->Arg(10000)->UseManualTime()->Unit(benchmark::kNanosecond);

// Diffing the touching pairs of one step against the last.
void BM_TriggerDiff(benchmark::State& state) {
    physics::TriggerTracker tracker;
    const int touching = int(state.range(0));
    std::vector<physics::TriggerTracker::Pair> pairs;
    unsigned step = 0;
    for (auto _ : state) {
        pairs.clear();
        // A sleigh's colliders against a moving window of triggers: one enters, one leaves per step.
        for (int i = 0; i < touching; ++i) pairs.push_back(physics::TriggerTracker::pair(1 + i % 3, 100 + step + i));
        tracker.update(pairs);
        benchmark::DoNotOptimize(tracker.entered().data());
        ++step;
    }
}
BENCHMARK(BM_TriggerDiff)->Arg(2)->Arg(8)->Arg(32);

// Headless speed of the test field: the sleigh driving its straight, simulated seconds per second.
void BM_TestFieldHeadless(benchmark::State& state) {
    Engine engine(config());
    Log::setEcho(false);
    addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
    registerGameComponents(engine);
    addPhysicsSystems(engine);
    engine.Instantiate("Test/PhysicsField");
    Object* sleigh = engine.Instantiate("Test/PhysicsSleigh");
    auto* car = sleigh->GetComponent<VehicleController>();
    car->externalInput = true;
    int64_t frames = 0;
    for (auto _ : state) {
        if (frames % 1500 == 0) {  // back to the start of the straight every 30 s
            sleigh->transform.localPosition = {0, 0.3f, -150};
            sleigh->transform.localRotation = glm::quat(1, 0, 0, 0);
            car->rigid()->setVelocity({0, 0, 0});
        }
        car->fuelInput = 1.0f;
        engine.Frame(0.02);
        ++frames;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(double(frames) * 0.02, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TestFieldHeadless);

}  // namespace

BENCHMARK_MAIN();
