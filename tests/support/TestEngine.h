#pragma once
#include <string>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/calendar/CalendarDate.h"
#include "platform/object/Engine.h"

// A headless engine for one test: real content, a throw-away store, fixed 0.02 s frames, and a
// calendar that reads a fixed day (kToday), never the machine's clock.
// Fixtures add the systems they need (physics, UI, audio), or all of them with addSystems().
struct TestEngine {
    static Engine::Config config(uint32_t seed = 1) {
        Engine::Config c;
        c.seed = seed;
        c.headless = true;
        return c;
    }

    static constexpr CalendarDate kToday{2024, 11, 20};

    explicit TestEngine(const std::string& prefs = ":memory:", const std::string& content = SLEIGH_CONTENT_DIR)
        : engine(config()) {
        Log::setEcho(false);
        Log::clear();
        CalendarClock::fix(kToday);
        addCoreSystems(engine, content, prefs);
        registerGameComponents(engine);
    }

    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    void seconds(double s, double dt = 0.02) { frames(static_cast<int>(s / dt + 0.5), dt); }

    Engine engine;
};
