/*
 * Steps scene loading by hand and checks what it leaves behind: the active scene, the log, the
 * loading screen and the stored preferences' defaults. Each test builds its own TestEngine, so
 * nothing is loaded at first and the active scene reads -1. A load takes effect over several
 * frames, which is why the tests run frames between asking and looking.
 */
#include <gtest/gtest.h>

#include "core/LoadingScene.h"
#include "core/PrefKeys.h"
#include "platform/ui/LoadingScreen.h"
#include "support/TestEngine.h"

TEST(LoadingScene, HoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestEngine t;
    auto& o = t.engine.CreateObject("loader");
    auto* loader = o.AddComponent<LoadingScene>();
    // The scene change destroys the loader's object, so `o` and `loader` must not be used after
    // it; the Ref can still be asked whether the object lives.
    Ref<Object> ref(o);
    loader->Load("1");
    t.frames(1);  // waits one frame before it starts
    EXPECT_EQ(t.engine.activeScene(), -1);
    t.frames(4);
    EXPECT_EQ(t.engine.activeScene(), 1);
    EXPECT_FALSE(ref) << "the loader belonged to the old scene";
    int presses = 0;
    for (auto& line : Log::lines()) presses += line == "Press a key to start";
    EXPECT_EQ(presses, 1);
}

TEST(LoadingScene, UnknownSceneNameLoadsNothing) {
    TestEngine t;
    auto& o = t.engine.CreateObject("loader");
    o.AddComponent<LoadingScene>()->Load("Nowhere");
    t.frames(5);
    EXPECT_EQ(t.engine.activeScene(), -1);
    EXPECT_EQ(Log::lines().back(), "SceneLoader: no scene named Nowhere");
}

TEST(PrefKeys, AbsentKeysReadAsTheirDefaults) {
    TestEngine t;
    EXPECT_EQ(Prefs::Get(PrefKeys::Tutorial), 0) << "a fresh store plays the tutorial";
    EXPECT_EQ(Prefs::Get(PrefKeys::Skybox), "Night");
    EXPECT_EQ(Prefs::Get(PrefKeys::Music), 1);
    EXPECT_FLOAT_EQ(Prefs::Get(PrefKeys::Sound), 0.9f);
    EXPECT_EQ(Prefs::Get(PrefKeys::Stars), 0);
    EXPECT_FALSE(Prefs::Has("LS"));
}

// A quick load is no dark flicker: the loading screen stays up 0.3 s of real time, then fades
// out over a few frames rather than vanishing in one.
TEST(LoadingScene, TheLoadingScreenStaysUpAndFadesOut) {
    TestEngine t;
    LoadingScreen& screen = LoadingScreen::addTo(t.engine);
    auto& o = t.engine.CreateObject("loader");
    o.AddComponent<LoadingScene>()->Load("1");
    float shown = 0, fading = 0;
    // The bound of 100 frames is 2 s, so a screen that never hid would fail the visibility check
    // instead of looping forever.
    for (int i = 0; i < 100; ++i) {
        t.frames(1);
        if (!screen.visible()) break;
        (screen.opacity() >= 1.0f ? shown : fading) += 0.02f;
    }
    EXPECT_EQ(t.engine.activeScene(), 1);
    EXPECT_FALSE(screen.visible()) << "gone once faded";
    EXPECT_GE(shown, float(LoadingScreen::kMinSeconds) - 1e-4f);
    EXPECT_GE(fading, 0.1f) << "a fade, not a cut";
}
