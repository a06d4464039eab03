#pragma once
#include <gtest/gtest.h>

#include <string>

#include "mission/GameManager.h"
#include "mission/MissionRecord.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

#ifndef MISSION_FIXTURES
#define MISSION_FIXTURES SLEIGH_CONTENT_DIR "/../tests/mission/fixtures"
#endif

// A small mission scene (tests/mission/fixtures): the hub, its panels and dialogs, a level with
// two obstacles, two gifts and a drop spot with a 5 s timeline, and a two-collider sleigh. No
// physics world: tests hand trigger events to the components themselves.
struct MissionFixture : ::testing::Test {
    MissionFixture() : t(":memory:", MISSION_FIXTURES) {}

    // Plays the numbered level 1 (as the menu would leave the store) and runs the first frame.
    void startLevel1() {
        engine.prefs().SetInt("Tutorial", 1);
        engine.prefs().SetInt("LS", 0);
        engine.LoadScene(2);
        frames(1);
        ASSERT_TRUE(engine.content().errors().empty()) << engine.content().errors().front();
    }

    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    void seconds(double s, double dt = 0.02) { frames(static_cast<int>(s / dt + 0.5), dt); }

    // An object by path, active or not.
    Object* anywhere(const std::string& path) { return engine.objectAt(path); }
    bool active(const std::string& path) {
        Object* o = anywhere(path);
        return o && o->activeInHierarchy();
    }
    std::string label(const std::string& path) {
        Object* o = anywhere(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    GameManager& gm() { return *GameManager::Instance(); }

    TestEngine t;
    Engine& engine = t.engine;
};
