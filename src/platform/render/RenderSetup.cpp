#include "platform/render/RenderSetup.h"

#include <future>
#include <memory>

#include "platform/base/Log.h"
#include "platform/image/Sprite.h"
#include "platform/object/Engine.h"
#include "platform/render/ImGuiPanel.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/LoadingScreen.h"
#include "platform/ui/UiSystem.h"

namespace {
// The scene's lighting goes with the scene.
class SceneLightingReset : public System {
public:
    explicit SceneLightingReset(Engine& engine) : engine_(engine) {}
    void sceneUnloading() override { engine_.state<RenderSettings>() = RenderSettings{}; }

private:
    Engine& engine_;
};
}  // namespace

bool addRenderSystems(Engine& engine, bool headless, const WindowOptions& options) {
    engine.addSystem(std::make_unique<SceneLightingReset>(engine));
    bool ok = true;
    if (!headless) {
        // Paint the sprites and read the fonts while the window and its driver load (the wait
        // for it is at the end of this block, long after it is done).
        auto art = std::async(std::launch::async, [] {
            Sprite::atlas();
            Font::preload();
        });
        auto window = std::make_unique<Window>(engine, options);
        if (window->ok()) {
            Window& w = engine.addSystem(std::move(window));
            engine.addSystem(std::make_unique<ImGuiPanel>(w));
            engine.addSystem(std::make_unique<UiSystem>());
            LoadingScreen::addTo(engine);
            auto& renderer = engine.addSystem(std::make_unique<RenderSystem>(engine, w));
            if (!renderer.ok()) Log::line("Renderer: could not set up its shaders; the screen stays black");
            return renderer.ok();
        }
        ok = false;
    }
    engine.addSystem(std::make_unique<UiSystem>());
    LoadingScreen::addTo(engine);
    return ok;
}
