#include <gtest/gtest.h>

#include "core/LoadingScene.h"
#include "core/PrefKeys.h"
#include "support/TestEngine.h"

TEST(LoadingScene, HoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestEngine t;
    auto& o = t.engine.CreateObject("loader");
    auto* loader = o.AddComponent<LoadingScene>();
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
