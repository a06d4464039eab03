#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Systems.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "mission/PlayerSpawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

// The real mission scene on the real content, headless, with the physics, UI and (null) audio
// systems, stepped at a fixed 0.02 s.
struct Scenario : ::testing::Test {
    Scenario() { addSystems(t.engine); }

    PrefStore& prefs() { return t.engine.prefs(); }

    // As the menu leaves the store for a numbered level (LS = level - 1).
    void playLevel(int level) {
        prefs().SetInt("Tutorial", 1);
        prefs().SetInt("LS", level - 1);
        start();
    }
    void start() {
        t.engine.LoadScene(2);
        t.frames(1);
    }

    Object* anywhere(const std::string& path) { return t.engine.objectAt(path); }
    bool active(const std::string& path) {
        Object* o = anywhere(path);
        return o && o->activeInHierarchy();
    }
    std::string label(const std::string& path) {
        Object* o = anywhere(path);
        Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no label at " + path + ">";
    }
    GameManager& gm() { return *GameManager::Instance(); }
    // A key pressed for one frame and let go, as a player taps it.
    void tap(Key key) {
        Input::setKey(key, true);
        t.frames(1);
        Input::setKey(key, false);
        t.frames(1);
    }
    void hold(Key key, double seconds) {
        Input::setKey(key, true);
        t.seconds(seconds);
        Input::setKey(key, false);
        t.frames(1);
    }
    bool logged(const std::string& start) {
        for (auto& line : Log::lines())
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }

    TestEngine t;
};
