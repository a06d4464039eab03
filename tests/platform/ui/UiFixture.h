/*
 * Runs a UI test on an engine of its own, with its content in a temporary folder. make() writes a
 * JSON description there and instantiates it, so a test can build its screen from a string. The
 * pointer helpers set Input's state and then step a frame, so a press or release has been through
 * one frame when they return.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiSystem.h"

// A headless engine with the UI system, a content folder of its own and a 1280×720 screen.
struct UiFixture : ::testing::Test {
    // The process id keeps parallel test processes apart, the test name the tests within one.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("sleigh-ui-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        std::filesystem::create_directories(root);
        engine = std::make_unique<Engine>();
        addCoreSystems(*engine, root.string(), ":memory:");
        registerGameComponents(*engine);
        addRenderSystems(*engine, true);
    }
    void TearDown() override {
        // The engine goes first, while the folder it was given still exists.
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // Writes content/<path>.json and creates it.
    Object* make(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before Instantiate asks for it.
        std::ofstream(root / (path + ".json")) << json;
        Object* o = engine->Instantiate(path);
        // An ASSERT can't stand in a function that returns a value, so a content error fails the
        // test but o is still returned.
        EXPECT_TRUE(engine->content().errors().empty())
            << (engine->content().errors().empty() ? "" : engine->content().errors().front());
        return o;
    }

    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    UiSystem& ui() { return *engine->system<UiSystem>(); }

    // A finger (the mouse) going down at a point in one frame and up in the next.
    void pointerDown(glm::vec2 at) {
        Input::setMousePosition(at);
        Input::setMouseButton(0, true);
        frames(1);
    }
    void pointerUp(glm::vec2 at) {
        Input::setMousePosition(at);
        Input::setMouseButton(0, false);
        frames(1);
    }
    void tap(glm::vec2 at) {
        pointerDown(at);
        pointerUp(at);
    }
};
