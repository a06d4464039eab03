/*
 * Draws one frame per render() call into the window's frame buffer. The constructor builds the
 * passes, and if the window or a pass reports failure the system stays not ok and render() does
 * nothing. Each frame is cleared, then camera, ambient, lights and fog are folded into one
 * FrameContext that the mesh, sky and billboard passes share; the UI, the loading screen and the
 * panel follow. A due screenshot is read after all of these, so it shows them too.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"
#include "platform/render/BillboardPass.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/ImGuiPanel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPass.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/SkyPass.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "platform/ui/LoadingScreen.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace {
// Transposing turns glm's columns into rows, so row 3 plus or minus row i states one clip
// condition, such as -w <= x, as a plane. A point is inside where dot(normal, point) + d >= 0 for
// all six. Dividing by the normal's length makes that value a distance in world units; the floor
// avoids dividing by zero for a degenerate matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& plane : p) plane /= std::max(glm::length(glm::vec3(plane)), 1e-9f);
    return p;
}

void ambientFrom(const RenderSettings& rs, FrameContext& f) {
    float k = rs.ambientIntensity;
    if (rs.ambientMode == AmbientMode::Flat) {
        f.ambientSky = f.ambientEquator = f.ambientGround = glm::vec3(rs.ambientLight) * k;
    } else if (rs.ambientMode == AmbientMode::Trilight || !rs.skybox) {
        // Also taken in the sky-lit mode when no sky is set, so the branch below can dereference
        // rs.skybox.
        f.ambientSky = glm::vec3(rs.ambientSkyColor) * k;
        f.ambientEquator = glm::vec3(rs.ambientEquatorColor) * k;
        f.ambientGround = glm::vec3(rs.ambientGroundColor) * k;
    } else {
        // Light from the sky itself: its colours, a little dimmed, as seen by each facing.
        const SkyMaterial& sky = *rs.skybox;
        // With exposure 1 and intensity 1 the upper two colours are scaled by 0.6 and the ground
        // by 0.36.
        float e = sky.GetFloat("_Exposure") * k * 0.6f;
        f.ambientSky = glm::vec3(sky.GetColor("_TopColor")) * e;
        f.ambientEquator = glm::vec3(sky.GetColor("_HorizonColor")) * e;
        f.ambientGround = glm::vec3(sky.GetColor("_GroundColor")) * e * 0.6f;
    }
}

// Keeps one directional light as the sun: the most intense, or the first of equals. Other
// directional lights add nothing to the frame. With none at all, the sun fields stay as
// FrameContext made them.
void lightsFrom(FrameContext& f, const SkyMaterial* sky) {
    const Light* sun = nullptr;
    f.lights.clear();
    for (const Light* l : Light::enabledLights()) {
        if (l->type == Light::Type::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else if (l->intensity > 0 && l->range > 0) {
            const Transform& t = l->transform();
            // The cosine of half the spot angle: 60 degrees gives cos 30, about 0.866. Other types
            // get -2, which is below every cosine, so no direction can fall outside it.
            float cone = l->type == Light::Type::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) / 2)) : -2.0f;
            f.lights.push_back({glm::vec4(t.position(), l->range), glm::vec4(glm::vec3(l->color) * l->intensity, cone),
                                glm::vec4(t.forward(), 0.0f)});
        }
    }
    if (sun) {
        f.sunDirection = sun->transform().forward();
        // The sky says what the main light is under it: the sun by day, the moon by night.
        glm::vec3 tint = sky ? glm::vec3(sky->GetColor("_LightColor")) : glm::vec3(1.0f);
        f.sunColor = glm::vec3(sun->color) * sun->intensity * tint;
    }
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine, Window& window) : engine_(engine), window_(window) {
    // Returns with ok_ false and the passes null, since creating them takes a working GL context.
    if (!window.ok()) return;
    textures_ = std::make_unique<TextureCache>();
    meshes_ = std::make_unique<MeshPass>();
    sky_ = std::make_unique<SkyPass>();
    billboards_ = std::make_unique<BillboardPass>();
    ui_ = std::make_unique<UiPainter>();
    uiList_ = std::make_unique<UiDrawList>();
    ok_ = meshes_->ok() && sky_->ok() && billboards_->ok() && ui_->ok();
    // Every pass has its shaders: the compiler's own tables (some megabytes on the software
    // renderer) can go. Should a shader come later, the driver builds them again.
    glReleaseShaderCompiler();
}

// Defined here because the header only forward-declares the passes, and unique_ptr needs their
// full types to delete them.
RenderSystem::~RenderSystem() = default;

// Holds a single request: a second one made before the first is saved replaces it.
void RenderSystem::requestScreenshot(const std::string& path, int64_t frame) {
    screenshotPath_ = path;
    screenshotFrame_ = frame;
}

FrameContext RenderSystem::frameFor(const Camera& cam) const {
    FrameContext f;
    f.viewport = window_.drawableSize();
    f.view = cam.viewMatrix();
    f.projection = cam.projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.frustum = frustumPlanes(f.viewProjection);
    const Transform& t = cam.transform();
    f.cameraPosition = t.position();
    f.cameraRight = t.right();
    f.cameraUp = t.up();
    f.cameraForward = t.forward();

    const RenderSettings& rs = engine_.state<RenderSettings>();
    ambientFrom(rs, f);
    lightsFrom(f, rs.skybox);
    f.fogColor = rs.fogColor;
    f.groundLevel = rs.groundLevel;
    // These tints apply whenever a sky is set, even if the camera clears to a plain colour. In the
    // sky-lit mode they multiply colours that already came from the sky.
    if (rs.skybox) {
        f.ambientSky *= glm::vec3(rs.skybox->GetColor("_AmbientColor"));
        f.ambientEquator *= glm::vec3(rs.skybox->GetColor("_AmbientColor"));
        f.ambientGround *= glm::vec3(rs.skybox->GetColor("_AmbientColor"));
        glm::vec4 fog = rs.skybox->GetColor("_FogColor");
        if (fog.a > 0.0f) f.fogColor = fog;
    }
    if (rs.fog) {
        // The shader uses exp2, so densities meant for base e are scaled by 1/ln 2: exp(-x) =
        // exp2(-x * 1.4427).
        const float invLn2 = 1.4426950f;
        if (rs.fogMode == FogMode::Linear) {
            // Start 10 and end 60 give a span of 50 and fogK {-0.02, 1.2}: full colour at 10, half
            // at 35, all fog at 60. The minimum keeps equal or reversed distances from dividing by
            // zero or flipping the slope.
            float span = std::max(rs.fogEndDistance - rs.fogStartDistance, 0.001f);
            f.fogK = {-1.0f / span, rs.fogEndDistance / span, 0, 0};
        } else if (rs.fogMode == FogMode::Exponential) {
            // The linear part is held at 1, leaving the exponential: density 0.01 at distance 100
            // keeps exp(-1), about 0.37.
            f.fogK = {0, 1, -rs.fogDensity * invLn2, 0};
        } else {
            // The shader multiplies w by the distance twice, which gives exp(-(density * d)^2).
            f.fogK = {0, 1, 0, -rs.fogDensity * rs.fogDensity * invLn2};
        }
    }
    return f;
}

void RenderSystem::render() {
    if (!ok_) return;
    // Counted in a local and published at the end, so stats() read while drawing still gives the
    // previous frame whole.
    RenderStats s;
    s.framesDrawn = stats_.framesDrawn + 1;
    glm::ivec2 size = window_.drawableSize();
    glViewport(0, 0, size.x, size.y);
    // Our view flips z to look down +Z, which turns the winding of front faces round.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    Camera* cam = Camera::main();
    const RenderSettings& rs = engine_.state<RenderSettings>();
    bool skybox = cam && cam->clearFlags == Camera::ClearFlags::Skybox && rs.skybox;
    // Without a camera the frame is black. Under a sky the clear colour matches the dome's lowest
    // ring, because the dome does not reach further down.
    glm::vec4 clear = !cam ? glm::vec4(0, 0, 0, 1) : skybox ? glm::vec4(SkyPass::clearColor(*rs.skybox), 1) : cam->backgroundColor;
    // glClear obeys the depth mask, so with writes left off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        FrameContext frame = frameFor(*cam);
        auto m = meshes_->draw(frame);
        s.drawCalls += m.drawCalls;
        s.meshInstances = m.instances;
        s.meshTriangles = m.triangles;
        s.staticBatches = m.staticBatches;
        s.prepareMs = m.prepareMs;
        // After the meshes, so the depth test skips pixels they cover, and before the billboards,
        // since the sky paints over every pixel still at the far depth.
        if (skybox) s.drawCalls += sky_->draw(frame, *rs.skybox);
        auto b = billboards_->draw(frame, *textures_);
        s.drawCalls += b.drawCalls;
        s.billboards = b.quads;
    }

    // The list outlives the frame, so without a UI system it is emptied here; otherwise what the
    // loading screen put in last time would remain.
    if (auto* ui = engine_.system<UiSystem>()) ui->buildDrawList(*uiList_);
    else uiList_->clear();
    if (auto* loading = engine_.system<LoadingScreen>(); loading && loading->visible())
        loading->draw(*uiList_, glm::vec2(size));
    s.uiDrawCalls = ui_->draw(*uiList_, size, *textures_);
    s.drawCalls += s.uiDrawCalls;

    if (auto* panel = engine_.system<ImGuiPanel>()) panel->drawFrame();

    // A request for frame 100 is met by the first drawn frame whose count is 100 or more. The path
    // is cleared whether or not the write succeeded, so a failure is not retried.
    if (!screenshotPath_.empty() && (screenshotFrame_ < 0 || engine_.frameCount() >= screenshotFrame_)) {
        saveScreenshot(screenshotPath_, size);
        screenshotPath_.clear();
    }
    stats_ = s;
}
