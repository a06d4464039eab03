/*
 * Runs the loading screen as a small state machine on real time: shown, fading, hidden. At each
 * frame's end it polls the engine; a pending load keeps the screen up and updates its progress,
 * and once the load is over the minimum time and then the fade run out. Drawing reads that state
 * and multiplies every colour's alpha by the current opacity.
 */
#include "platform/ui/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Clock.h"
#include "platform/image/Sprite.h"
#include "platform/object/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

namespace {
// Draws one line centred in the box, without wrapping. With no font the words are skipped and the
// rest of the screen still draws.
void text(UiDrawList& list, const std::string& s, float px, const UiRect& box, glm::vec4 color) {
    Font* font = Font::get(Font::Style::Bold);
    if (!font) return;
    Font::Atlas& atlas = font->atlas(px);
    for (auto& q : TextLayout::make(atlas, s, px, box, {0.5f, 0.5f}, 1.0f, false).quads)
        list.quad(q.rect, q.uv, color, atlas.image);
}
}  // namespace

LoadingScreen& LoadingScreen::addTo(Engine& engine) {
    return engine.addSystem(std::make_unique<LoadingScreen>(engine));
}

void LoadingScreen::show(float progress) {
    // The minimum time restarts when the screen comes up or a new load interrupts a fade. Repeated
    // calls during one load leave it alone, though endFrame() makes one each frame.
    if (!visible_ || fadeFromUs_ >= 0) shownUs_ = engine_.clock().realUs;
    visible_ = true;
    fadeFromUs_ = -1;
    progress_ = std::clamp(progress, 0.0f, 1.0f);
}

float LoadingScreen::opacity() const {
    if (fadeFromUs_ < 0) return 1.0f;
    // With a 0.25 s fade, 0.1 s after its start gives 1 - 0.4 = 0.6.
    double faded = usToSeconds(engine_.clock().realUs - fadeFromUs_) / kFadeSeconds;
    return float(std::clamp(1.0 - faded, 0.0, 1.0));
}

void LoadingScreen::endFrame() {
    if (engine_.sceneLoadPending()) {
        show(engine_.sceneLoadProgress());
        return;
    }
    if (!visible_) return;
    // No load is pending any more, so the bar stands full for the remaining time and the fade.
    progress_ = 1.0f;
    const int64_t now = engine_.clock().realUs;
    // A fade that starts here still has opacity 1 in this frame, so the hide below comes in a
    // later one.
    if (fadeFromUs_ < 0 && usToSeconds(now - shownUs_) >= kMinSeconds) fadeFromUs_ = now;
    if (fadeFromUs_ >= 0 && opacity() <= 0.0f) hide();
}

void LoadingScreen::draw(UiDrawList& list, glm::vec2 screen) const {
    float k = Canvas::scaleFactor({1280, 720}, 0.5f, screen);
    const CpuImage& atlas = Sprite::atlas();
    const Sprite& white = Sprite::white();
    const Sprite& round = *Sprite::find("Rounded");
    const float a = opacity();
    list.quad(UiRect{{0, 0}, screen}, white.uv, {0.04f, 0.07f, 0.16f, a}, atlas);

    glm::vec2 centre = screen * 0.5f;
    text(list, "Loading\u2026", 44 * k, UiRect{{0, centre.y + 30 * k}, {screen.x, centre.y + 110 * k}},
         {1, 1, 1, a});
    glm::vec2 half(300 * k, 14 * k);
    UiRect bar{centre - half, centre + half};
    drawSliced(list, bar, round, half.y, {1, 1, 1, 0.18f * a});
    if (progress_ > 0) {
        UiRect fill = bar;
        // The fill is never narrower than its two rounded ends. At k = 1 the bar is 600 by 28, so
        // 2% would be 12 wide and is widened to 28.
        fill.max.x = bar.min.x + std::max(2 * half.y, bar.size().x * progress_);
        drawSliced(list, fill, round, half.y, {0.95f, 0.3f, 0.3f, a});
    }
    text(list, std::to_string(int(std::lround(progress_ * 100))) + "%", 22 * k,
         UiRect{{0, bar.min.y - 50 * k}, {screen.x, bar.min.y - 10 * k}}, {1, 1, 1, 0.8f * a});
}
