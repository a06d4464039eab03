#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

// Like a phone app sent to the background: losing the window's focus saves the game and holds
// the sound; getting it back lets the sound go on and saves nothing.
TEST(Focus, LosingItSavesTheStoreAndHoldsTheSound) {
    fs::path file = fs::temp_directory_path() / ("sleigh-focus-" + std::to_string(::getpid()) + ".sqlite");
    {
        TestEngine t(file.string());
        addSystems(t.engine);
        AudioSystem& audio = *t.engine.system<AudioSystem>();
        PrefStore& prefs = t.engine.prefs();

        prefs.SetInt("LS", 3);
        ASSERT_TRUE(prefs.HasUnsavedChanges());
        t.engine.focusChanged(false);
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        EXPECT_TRUE(audio.suspended());

        prefs.SetInt("LS", 4);
        t.engine.focusChanged(true);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        EXPECT_FALSE(audio.suspended());
    }
    PrefStore reopened(file.string());
    EXPECT_NE(reopened.GetInt("LS", -1), -1) << "on disk";
    for (auto& f : fs::directory_iterator(file.parent_path()))
        if (f.path().string().rfind(file.string(), 0) == 0) fs::remove(f.path());
}
