/*
 * Checks that pressing F5 loads the current scene again from its content files, using a small
 * scene written to a temporary folder and an engine inside the test process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ContentReload.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

TEST(ContentReload, F5BringsTheSceneBackAsItsFilesNowSay) {
    fs::path root = fs::temp_directory_path() / ("sleigh-reload-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "Props");
    std::ofstream(root / "scenes/0.json") << R"({"name": "Yard", "objects": [{"template": "Props/Sign"}]})";
    std::ofstream(root / "Props/Sign.json") << R"({"object": {"name": "Sign", "tag": "Old"}})";
    {
        // The engine lives in an inner scope so that it is gone before its content folder is
        // deleted.
        TestEngine t(":memory:", root.string());
        ContentReload::addTo(t.engine);
        ASSERT_TRUE(t.engine.LoadScene(0));
        t.frames(1);
        ASSERT_EQ(t.engine.objectAt("Sign")->tag, "Old");

        std::ofstream(root / "Props/Sign.json") << R"({"object": {"name": "Sign", "tag": "New"}})";
        t.frames(1);
        EXPECT_EQ(t.engine.objectAt("Sign")->tag, "Old") << "the files are read again only when asked";

        // A scale of 0 stops game time, so the reload has to work without it, and the scene must
        // come back running at scale 1.
        t.engine.clock().scale = 0.0f;  // paused in a menu
        Input::setKey(Key::F5, true);
        t.frames(2);
        Input::setKey(Key::F5, false);
        // Asked for afresh, since the reload replaces the scene's objects and a pointer from
        // before it would be stale.
        ASSERT_NE(t.engine.objectAt("Sign"), nullptr);
        EXPECT_EQ(t.engine.objectAt("Sign")->tag, "New");
        EXPECT_EQ(t.engine.activeScene(), 0);
        EXPECT_FLOAT_EQ(t.engine.clock().scale, 1.0f);
        EXPECT_TRUE(t.engine.content().errors().empty());
        EXPECT_EQ(Log::lines().back(), "content: reloading scene 0 from its files");
    }
    fs::remove_all(root);
}
