/*
 * Runs scene lighting from JSON to the global RenderSettings on a real engine with the render
 * systems added. The fixture builds a temporary content folder, starts the engine on it, and
 * load() writes one object file and instantiates it. The tests then read the settings, the shared
 * sky materials, or the errors that content and log collected. The folder must be filled before
 * the engine is set up, and the engine must go before the folder does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "platform/content/ContentLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/SkyMaterial.h"
#include "support/TestEngine.h"

namespace {
namespace fs = std::filesystem;

// A content folder of its own: one empty scene and the object under test.
struct SceneLightingTest : ::testing::Test {
    // Process id and test name together keep tests that run side by side out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("sleigh-lighting-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        Log::setEcho(false);
        fs::create_directories(root / "scenes");
        // The temporary stream closes at the end of this statement, so the scene is fully on disk
        // before the engine is given the folder.
        std::ofstream(root / "scenes/0.json") << R"({"name": "Empty", "objects": []})";
        engine = std::make_unique<Engine>(TestEngine::config());
        addCoreSystems(*engine, root.string(), ":memory:");
        registerGameComponents(*engine);
        addRenderSystems(*engine, true);
    }
    void TearDown() override {
        // One test has already reset the engine itself; resetting an empty unique_ptr does
        // nothing.
        engine.reset();
        fs::remove_all(root);
    }
    Object* load(const std::string& json) {
        // Each call overwrites the same file, so a second load in one test would replace the first
        // fixture's text.
        std::ofstream(root / "Fixture.json") << json;
        return engine->Instantiate("Fixture");
    }
};
}  // namespace

TEST_F(SceneLightingTest, SceneSettingsSetTheSkyFogAndAmbientAtCreation) {
    load(R"({"object": {"name": "Lighting", "components": [{"type": "SceneSettings", "skybox": "Sky/Night",
      "fog": true, "fogMode": "Exponential", "fogColor": "#2B8192FF", "fogDensity": 0.005,
      "ambientMode": "Trilight", "ambientSkyColor": [0.0667, 0.1804, 0.3765, 1]}]}})");
    EXPECT_TRUE(engine->content().errors().empty());
    const RenderSettings& rs = RenderSettings::get();
    EXPECT_EQ(rs.skybox, SkyMaterial::find("Sky/Night"));
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fogMode, FogMode::Exponential);
    // The green byte of #2B8192FF is 0x81, which is 129, so about 0.506 as a float.
    EXPECT_NEAR(rs.fogColor.g, 129 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.005f);
    EXPECT_EQ(rs.ambientMode, AmbientMode::Trilight);
    EXPECT_FLOAT_EQ(rs.ambientSkyColor.b, 0.3765f);

    engine->LoadScene(0);  // the lighting belongs to the scene
    // The settings are read one frame after LoadScene, when the change of scene has taken effect.
    engine->Frame(0.02);
    EXPECT_EQ(RenderSettings::get().skybox, nullptr);
    EXPECT_FALSE(RenderSettings::get().fog);
}

TEST_F(SceneLightingTest, SkiesAreSharedByNameAndKeepTheirExposure) {
    SkyMaterial* day = SkyMaterial::find("Sky/Day");
    ASSERT_NE(day, nullptr);
    EXPECT_FLOAT_EQ(day->GetFloat("_Exposure"), 1.0f);
    day->SetFloat("_Exposure", 2.5f);
    // The exposure was set through the first pointer and is read through a second lookup, which
    // shows that both reach the same material.
    EXPECT_FLOAT_EQ(SkyMaterial::find("Sky/Day")->GetFloat("_Exposure"), 2.5f);
    EXPECT_EQ(SkyMaterial::find("Sky/Nowhere"), nullptr);

    // Another engine has skies of its own, as authored.
    engine.reset();
    // The first engine is gone before this one is made. The 2.5 set above must not show here, and
    // the old pointer is not used again.
    Engine other(TestEngine::config());
    EXPECT_FLOAT_EQ(SkyMaterial::find("Sky/Day")->GetFloat("_Exposure"), 1.0f);
}

TEST_F(SceneLightingTest, BadNamesAndShapesAreReportedWithTheirField) {
    Object* o = load(R"({"object": {"name": "Bad", "components": [
      {"type": "SceneSettings", "skybox": "Sky/Purple", "fogMode": "Thick"},
      {"type": "MeshRenderer", "shape": "teapot"}]}})");
    // A bad field value is reported but does not stop the object from being created.
    ASSERT_NE(o, nullptr);
    const auto& errors = engine->content().errors();
    // Only the two SceneSettings fields count here, in the order they are written. The unknown
    // shape is looked for in the log below instead.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("field \"skybox\": no sky named \"Sky/Purple\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("field \"fogMode\""), std::string::npos) << errors[1];
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->mesh(), nullptr);  // reported once, drawn as nothing
    EXPECT_NE(Log::lines().back().find("unknown shape \"teapot\""), std::string::npos);
}
