// The scene dressing's per-frame game logic: a scene with a belt of 500 asteroids, 200 parallax
// items and 50 flashers (each flashing a sprite, a mesh, a light and a UI group), stepped at
// 60 frames a second on a headless engine with no systems, so that a frame is the components'
// own work and the engine's frame loop around it.
#include <benchmark/benchmark.h>

#include "app/Systems.h"
#include "app/game_components.h"
#include "dressing/AsteroidBelt.h"
#include "dressing/ParralaxItem.h"
#include "dressing/flasher.h"
#include "platform/object/Registry.h"
#include "platform/object/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/image/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/base/Log.h"
#include "app/Systems.h"
#include "platform/ui/CanvasGroup.h"

namespace {

Engine::Config config() {
    Engine::Config c;
    c.seed = 1;
    c.headless = true;
    return c;
}

void build(Engine& engine) {
    Object& sky = engine.CreateObject("Sky");
    Object& centre = engine.CreateObject("Belt", &sky);
    Object& start = engine.CreateObject("Start", &sky);
    start.transform.localPosition = {30, 0, 0};
    auto* belt = centre.AddComponent<AsteroidBelt>();
    belt->asteroidCount = 500;
    belt->asteroids = {Sprite::find("Star"), Sprite::find("Spark"), Sprite::find("Snowflake")};
    belt->asteroidTemplate = "Dressing/Snow Crystal";
    belt->startPoint = &start;
    belt->minSpeed = 2, belt->maxSpeed = 6;
    belt->minSpread = {-3, -1}, belt->maxSpread = {3, 1};
    for (int i = 0; i < 200; ++i) {
        Object& o = engine.CreateObject("Flake " + std::to_string(i));
        o.transform.localPosition = {float(i % 20) - 10, float(i / 20), 10};
        o.AddComponent<SpriteRenderer>();
        auto* p = o.AddComponent<ParralaxItem>();
        p->minDirection = {-0.2f, -0.2f, 0};
        p->maxDirection = {0.2f, 0.1f, 0};
        p->rotationSpeed = 30;
    }
    for (int i = 0; i < 50; ++i) {
        Object& o = engine.CreateObject("Lamp " + std::to_string(i));
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<MeshRenderer>();
        o.AddComponent<Light>();
        o.AddComponent<CanvasGroup>();
        o.AddComponent<flasher>()->speed = 0.8f;
    }
}

void BM_DressingFrame(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine(config());
    addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
    registerGameComponents(engine);
    build(engine);
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 10; ++i) engine.Frame(dt);  // the belt's asteroids are made and started
    if (engine.Find("Sky")->children().size() != 2 + 500) state.SkipWithError("the belt did not make its 500 asteroids");
    for (auto _ : state) engine.Frame(dt);
}
BENCHMARK(BM_DressingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
