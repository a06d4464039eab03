#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/object/System.h"
#include "platform/render/FrameContext.h"

class Engine;
class Window;
class Camera;
class MeshPass;
class SkyPass;
class BillboardPass;
class UiPainter;
class TextureCache;
class UiDrawList;

// What the last frame cost the GPU side.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int meshTriangles = 0;
    int billboards = 0;
    int uiDrawCalls = 0;
    int staticBatches = 0;
    double prepareMs = 0;  // main-thread work sorting and culling the meshes
    int64_t framesDrawn = 0;
};

// Draws each frame into the window: the main camera's view of the meshes, the sky, sprites and
// particles, then the on-screen UI, the loading screen and the immediate panel on top.
class RenderSystem : public System {
public:
    RenderSystem(Engine& engine, Window& window);
    ~RenderSystem() override;
    bool ok() const { return ok_; }

    void render() override;

    // Saves the frame to a PNG once the engine's frame count reaches `frame` (-1: the next one).
    void requestScreenshot(const std::string& path, int64_t frame = -1);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    const RenderStats& stats() const { return stats_; }

private:
    FrameContext frameFor(const Camera& camera) const;

    Engine& engine_;
    Window& window_;
    bool ok_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<BillboardPass> billboards_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<UiDrawList> uiList_;
    std::string screenshotPath_;
    int64_t screenshotFrame_ = -1;
    RenderStats stats_;
};
