// Opens the real window (under Xvfb in `make test`), draws the test scene and checks the picture.
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImmediatePanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, std::free};
    glm::ivec3 at(int x, int y) const {  // y from the top
        const unsigned char* p = pixels.get() + (size_t(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// A tuning panel like the sky's exposure control.
struct ExposurePanel : Component {
    float exposure = 1.0f;
    void OnGUI() override {
        ImmediatePanel::BeginVertical(150);
        ImmediatePanel::Label("Intensity");
        exposure = ImmediatePanel::HorizontalSlider(exposure, 0.25f, 4.0f);
        ImmediatePanel::EndVertical();
    }
};

Picture load(const std::string& file) {
    Picture pic;
    int channels = 0;
    pic.pixels.reset(stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 4));
    return pic;
}
}  // namespace

// The same picture from desktop OpenGL 3.3 and from OpenGL ES 3.0 (the phones' API).
class WindowSmoke : public ::testing::TestWithParam<bool> {};

TEST_P(WindowSmoke, DrawsTheTestSceneWithSkyGroundAndLabel) {
    Log::setEcho(false);
    // One file per run: two checkouts testing at once must not read each other's picture.
    std::string shot = (std::filesystem::temp_directory_path() /
                        ((GetParam() ? "sleigh-window-smoke-es-" : "sleigh-window-smoke-") + std::to_string(getpid()) + ".png"))
                           .string();
    std::filesystem::remove(shot);
    {
        Engine::Config cfg;
        cfg.headless = false;
        Engine engine(cfg);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        WindowOptions options;
        options.vsync = false;
        options.maxFps = 0;
        options.openGlEs = GetParam();
        ASSERT_TRUE(addRenderSystems(engine, false, options));
        Object* scene = engine.Instantiate("Test/RenderScene");
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(engine.content().errors().empty()) << engine.content().errors().front();
        auto* renderer = engine.system<RenderSystem>();
        renderer->requestScreenshot(shot, 5);
        for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60.0);
        EXPECT_FALSE(renderer->screenshotPending());
        EXPECT_GT(renderer->stats().drawCalls, 3);
        EXPECT_GT(renderer->stats().meshInstances, 20);
        EXPECT_GT(renderer->stats().billboards, 100);  // the snow
    }
    Picture pic = load(shot);
    ASSERT_TRUE(pic.pixels) << "no screenshot at " << shot;
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // Sky at the top (a day sky: clearly blue), snow-white ground at the bottom.
    glm::ivec3 sky = pic.at(640, 130);
    EXPECT_GT(sky.b, sky.r + 60) << sky.r << " " << sky.g << " " << sky.b;
    glm::ivec3 ground = pic.at(100, 690);
    EXPECT_GT(ground.r, 170);
    EXPECT_GT(ground.g, 170);
    EXPECT_GT(ground.b, 170);

    // The red title is drawn in its box at the top centre: red letters over the blue sky.
    int red = 0;
    for (int y = 20; y < 110; ++y)
        for (int x = 290; x < 990; ++x) {
            glm::ivec3 c = pic.at(x, y);
            if (c.r > 180 && c.g < 90 && c.b < 90) ++red;
        }
    EXPECT_GT(red, 2000);
    // ...and nowhere else along that row of the sky.
    int stray = 0;
    for (int x = 0; x < 250; ++x) {
        glm::ivec3 c = pic.at(x, 60);
        if (c.r > 180 && c.g < 90 && c.b < 90) ++stray;
    }
    EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndEs, WindowSmoke, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGlEs30" : "OpenGl33"; });

TEST(WindowPanel, DrawsTheImmediatePanelInTheTopLeftCorner) {
    Log::setEcho(false);
    std::string shot = (std::filesystem::temp_directory_path() / ("sleigh-window-panel-" + std::to_string(getpid()) + ".png")).string();
    std::filesystem::remove(shot);
    {
        Engine::Config cfg;
        cfg.headless = false;
        Engine engine(cfg);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        WindowOptions options;
        options.vsync = false;
        options.maxFps = 0;
        ASSERT_TRUE(addRenderSystems(engine, false, options));
        auto& cam = engine.CreateObject("Camera");
        auto* camera = cam.AddComponent<Camera>();
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = {0, 1, 0, 1};
        cam.AddComponent<ExposurePanel>();
        engine.system<RenderSystem>()->requestScreenshot(shot, 3);
        for (int i = 0; i < 4; ++i) engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(ImmediatePanel::calls().empty()) << "drawn by Dear ImGui, not recorded";
    }
    Picture pic = load(shot);
    ASSERT_TRUE(pic.pixels);
    auto green = [](glm::ivec3 c) { return c.g > 200 && c.r < 40 && c.b < 40; };
    int panel = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 160; ++x) panel += !green(pic.at(x, y));
    EXPECT_GT(panel, 3000);                    // the panel's box, label and slider
    EXPECT_TRUE(green(pic.at(640, 360)));      // and nothing else
    EXPECT_TRUE(green(pic.at(400, 60)));
}

// A windowed engine showing one test scene, uncapped.
struct SceneWindow {
    Engine engine{[] {
        Engine::Config cfg;
        cfg.headless = false;
        return cfg;
    }()};
    RenderSystem* renderer = nullptr;
    explicit SceneWindow(const std::string& scene) {
        Log::setEcho(false);
        addCoreSystems(engine, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(engine);
        WindowOptions options;
        options.vsync = false;
        options.maxFps = 0;
        if (!addRenderSystems(engine, false, options) || (!scene.empty() && !engine.Instantiate(scene))) return;
        renderer = engine.system<RenderSystem>();
    }
    // Draws `frames` frames and returns the last one.
    Picture shoot(int frames, const std::string& name) {
        std::string shot = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove(shot);
        renderer->requestScreenshot(shot, engine.frameCount() + frames);
        for (int i = 0; i <= frames; ++i) engine.Frame(1.0 / 60.0);
        return load(shot);
    }
    glm::ivec3 at(const Picture& pic, glm::vec3 world) const {
        glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
        return pic.at(int(p.x), pic.height - 1 - int(p.y));
    }
};

// The panel holds back the mouse only while it is up: once it is gone, a press where it stood is
// the game's.
TEST(WindowPanel, GivesTheMouseBackOnceThePanelIsGone) {
    SceneWindow w("");
    ASSERT_TRUE(w.renderer);
    Window* window = w.engine.system<Window>();
    auto& cam = w.engine.CreateObject("Camera");
    cam.AddComponent<Camera>();
    auto* panel = cam.AddComponent<ExposurePanel>();
    for (int i = 0; i < 2; ++i) w.engine.Frame(1.0 / 60.0);
    ImGui::GetIO().WantCaptureMouse = true;  // as when the pointer is over it (the test's display may have no pointer)
    EXPECT_TRUE(window->mouseCaptured());
    panel->SetEnabled(false);
    for (int i = 0; i < 2; ++i) w.engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(window->mouseCaptured()) << "ImGui has had no frame since to say otherwise";
}

// A text with new letters grows the font atlas after the frame's first text was laid out on it:
// that text's letters are still drawn from where they lie.
TEST(WindowText, LettersLaidOutBeforeTheirAtlasGrowsAreDrawnWhereTheyLie) {
    SceneWindow w("Test/AtlasGrowth");
    ASSERT_TRUE(w.renderer);
    if (!Font::get(Font::Style::Bold)) GTEST_SKIP() << "no DejaVu font installed";
    auto redLetters = [](const Picture& pic) {
        int red = 0;
        for (int y = 0; y < pic.height / 2; ++y)
            for (int x = 0; x < pic.width; ++x) {
                glm::ivec3 c = pic.at(x, y);
                red += c.r > 180 && c.g < 90 && c.b < 90;
            }
        return red;
    };
    Picture before = w.shoot(2, "sleigh-atlas-before.png");
    ASSERT_TRUE(before.pixels);
    int red = redLetters(before);
    ASSERT_GT(red, 3000);

    const CpuImage& atlas = Font::get(Font::Style::Bold)->atlas(100).image;
    int area = atlas.width * atlas.height;
    w.engine.objectAt("AtlasGrowth/Canvas/Second")->GetComponent<Text>()->text = "abcdefghijklmnopqrstuvwxyz 0123456789";
    Picture grown = w.shoot(0, "sleigh-atlas-grown.png");
    ASSERT_TRUE(grown.pixels);
    EXPECT_GT(atlas.width * atlas.height, area);
    EXPECT_NEAR(redLetters(grown), red, red / 50);
}

// By night: a lit window glows whatever the moonlight, and a lamp throws a warm pool on the snow.
TEST(WindowLighting, LitWindowsGlowAndALampLightsTheSnowAtNight) {
    SceneWindow w("Test/NightLights");
    ASSERT_TRUE(w.renderer);
    EXPECT_TRUE(w.engine.content().errors().empty()) << w.engine.content().errors().front();
    Picture pic = w.shoot(30, "sleigh-night-lights.png");  // by then the still meshes are static geometry
    ASSERT_TRUE(pic.pixels);
    EXPECT_GT(w.renderer->stats().staticBatches, 0);
    glm::ivec3 window = w.at(pic, w.engine.objectAt("NightLights/House/Window")->transform.position());
    glm::ivec3 lit = w.at(pic, {3.0f, 0.0f, 6.0f}), dark = w.at(pic, {-14.0f, 0.0f, 8.0f});
    EXPECT_GT(window.r, 200) << window.r << " " << window.g << " " << window.b;  // warm and bright
    EXPECT_GT(window.r, window.b + 60);
    EXPECT_GT(lit.r, dark.r + 40) << lit.r << " vs " << dark.r;  // the pool under the lamp
    EXPECT_LT(dark.r, 120);  // moonlit snow stays dark
}

// Meshes that have joined the static geometry still go where they are moved, change colour when
// recoloured, and go away when switched off or destroyed.
TEST(WindowLighting, StillMeshesThatMoveChangeOrGoAreDrawnAsTheyAre) {
    SceneWindow w("Test/NightLights");
    ASSERT_TRUE(w.renderer);
    Object& house = *w.engine.objectAt("NightLights/House");
    glm::vec3 window = w.engine.objectAt("NightLights/House/Window")->transform.position();
    Picture before = w.shoot(30, "sleigh-static-before.png");
    ASSERT_TRUE(before.pixels);
    ASSERT_GT(w.at(before, window).r, 200);
    int drawn = w.renderer->stats().meshInstances;

    house.transform.localPosition = house.transform.localPosition.get() + glm::vec3(3.0f, 0.0f, 0.0f);
    Picture moved = w.shoot(1, "sleigh-static-moved.png");
    EXPECT_GT(w.at(moved, window + glm::vec3(3.0f, 0.0f, 0.0f)).r, 200);  // the window went with it
    EXPECT_LT(w.at(moved, window).r, 200);

    w.engine.objectAt("NightLights/Gift")->SetActive(false);
    w.shoot(1, "sleigh-static-gone.png");
    EXPECT_EQ(w.renderer->stats().meshInstances, drawn - 2);  // the gift and its ribbon

    w.shoot(30, "sleigh-static-settled.png");  // the house is still again
    auto* glass = w.engine.objectAt("NightLights/House/Window")->GetComponent<MeshRenderer>();
    glass->setEmissive({0.0f, 1.0f, 0.0f, 1.0f});
    glm::ivec3 green = w.at(w.shoot(1, "sleigh-static-recoloured.png"), window + glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 100);

    Destroy(house);  // at the end of the next frame
    glm::ivec3 gone = w.at(w.shoot(2, "sleigh-static-destroyed.png"), window + glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_LT(gone.g, 200);
    EXPECT_LT(w.renderer->stats().meshInstances, drawn - 2);
}

// Moving boxes of different sizes are one draw, each box still drawn at its own size.
TEST(WindowMoving, PrimitivesOfOneKindAreDrawnTogetherAtTheirOwnSizes) {
    auto scene = [](SceneWindow& w, glm::vec3 wide, glm::vec3 tall) {
        Object& eye = w.engine.CreateObject("Eye");
        eye.transform.localPosition = {0.0f, 1.5f, -8.0f};
        eye.transform.LookAt({0.0f, 1.5f, 0.0f});
        eye.AddComponent<Camera>();
        eye.AddComponent<Light>()->type = Light::Type::Directional;  // a sun behind the camera
        auto box = [&](const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
            Object& o = w.engine.CreateObject(name);
            o.transform.localPosition = at;
            MeshShape shape;
            shape.size = size;
            auto* r = o.AddComponent<MeshRenderer>();
            r->setShape(shape);
            r->setColor(colour);
        };
        box("Wide", {-2.0f, 0.5f, 0.0f}, wide, {1, 0, 0, 1});
        box("Tall", {2.0f, 1.5f, 0.0f}, tall, {0, 0, 1, 1});
    };
    int sameSizeDraws = 0;
    {
        SceneWindow same("");  // one window at a time
        ASSERT_TRUE(same.renderer);
        scene(same, {1, 1, 1}, {1, 1, 1});
        same.shoot(2, "sleigh-moving-same.png");  // before anything has stood still long enough to be static
        sameSizeDraws = same.renderer->stats().drawCalls;
    }
    SceneWindow w("");
    scene(w, {2.0f, 1.0f, 1.0f}, {0.6f, 3.0f, 0.6f});
    Picture pic = w.shoot(2, "sleigh-moving-sizes.png");
    ASSERT_TRUE(pic.pixels);
    EXPECT_EQ(w.renderer->stats().meshInstances, 2);
    EXPECT_EQ(w.renderer->stats().drawCalls, sameSizeDraws);
    auto red = [](glm::ivec3 c) { return c.r > 120 && c.b < 60; };
    auto blue = [](glm::ivec3 c) { return c.b > 160 && c.r < 30; };
    EXPECT_TRUE(red(w.at(pic, {-2.8f, 0.5f, -0.5f})));   // the wide box reaches out to x = -3
    EXPECT_FALSE(red(w.at(pic, {-2.0f, 1.3f, -0.5f})));  // and is only 1 m high
    EXPECT_TRUE(blue(w.at(pic, {2.0f, 2.8f, -0.3f})));   // the tall one stands 3 m high
    EXPECT_FALSE(blue(w.at(pic, {2.6f, 1.0f, -0.3f})));  // and is narrow
}

// Still meshes that share a cell of ground are each culled and detailed where they stand: one
// behind the camera is not drawn, and a small one far down the cell is a dot, not a whole mesh.
TEST(WindowStatic, EachStillMeshIsCulledAndDetailedWhereItStands) {
    SceneWindow w("");
    ASSERT_TRUE(w.renderer);
    Object& eye = w.engine.CreateObject("Eye");
    eye.transform.localPosition = {0.0f, 2.0f, 32.0f};
    eye.transform.LookAt({0.0f, 2.0f, 100.0f});
    eye.AddComponent<Camera>();
    auto still = [&](const char* name, glm::vec3 at, float size) {
        Object& o = w.engine.CreateObject(name);
        o.transform.localPosition = at;
        MeshShape box;
        box.size = glm::vec3(size);
        o.AddComponent<MeshRenderer>()->setShape(box);
    };
    // All three in the cell from 0 to 64 m along x and z, the camera in it too.
    still("Ahead", {0.0f, 1.0f, 44.0f}, 2.0f);
    still("Behind", {0.0f, 1.0f, 20.0f}, 2.0f);
    still("Far and small", {0.5f, 1.0f, 63.0f}, 0.2f);  // about 4 pixels across
    for (int i = 0; i < 30; ++i) w.engine.Frame(1.0 / 60.0);  // long still: static geometry

    const RenderStats& stats = w.renderer->stats();
    EXPECT_EQ(stats.staticBatches, 1);
    EXPECT_EQ(stats.meshInstances, 2);
    EXPECT_EQ(stats.meshTriangles, 12 + 2);  // a box, and a dot (a square to the rasteriser)

    // A lamp beside two more boxes of the cell lights the one it reaches, and only that one.
    still("In the light", {-3.0f, 1.0f, 44.0f}, 2.0f);
    still("Out of it", {3.0f, 1.0f, 44.0f}, 2.0f);
    Object& lamp = w.engine.CreateObject("Lamp");
    lamp.transform.localPosition = {-3.0f, 2.0f, 41.0f};
    Light* light = lamp.AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = {1.0f, 0.6f, 0.3f, 1.0f};
    light->intensity = 2.0f;
    light->range = 4.0f;
    Picture pic = w.shoot(30, "sleigh-static-lamp.png");
    ASSERT_TRUE(pic.pixels);
    glm::ivec3 lit = w.at(pic, {-3.0f, 1.0f, 43.0f}), unlit = w.at(pic, {3.0f, 1.0f, 43.0f});
    EXPECT_GT(lit.r, unlit.r + 40) << lit.r << " vs " << unlit.r;
    EXPECT_GT(lit.r, lit.b + 20);  // the lamp's warm colour
}

// A big surface is drawn by the patches of it in sight: from its edge, looking out over a little of
// it, far fewer of its triangles than from the other edge, looking across the whole of it.
TEST(WindowStatic, ABigSurfaceIsDrawnByThePatchesInSight) {
    SceneWindow w("");
    ASSERT_TRUE(w.renderer);
    Object& eye = w.engine.CreateObject("Eye");
    eye.AddComponent<Camera>();
    Object& ground = w.engine.CreateObject("Ground");
    MeshShape plane;
    plane.params.shape = "plane";
    plane.params.width = plane.params.length = 600.0f;
    ground.AddComponent<MeshRenderer>()->setShape(plane);
    auto trianglesFrom = [&](float z) {
        eye.transform.localPosition = {0.0f, 3.0f, z};
        eye.transform.LookAt({0.0f, 0.0f, z + 50.0f});
        for (int i = 0; i < 30; ++i) w.engine.Frame(1.0 / 60.0);
        return w.renderer->stats().meshTriangles;
    };
    int across = trianglesFrom(-290.0f), out = trianglesFrom(290.0f);
    EXPECT_GT(across, 40);  // cut into triangles of under 100 m
    EXPECT_LT(out * 3, across) << out << " of " << across;
}
