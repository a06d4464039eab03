#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/System.h"

class Engine;
class UiDrawList;

// The screen shown while a scene loads: a title and a progress bar over the whole window.
// The scene loader shows it when it asks for a scene; it follows the load's progress, stays up
// at least kMinSeconds of real time (a quick load is not a one-frame flicker) and then fades out
// over kFadeSeconds, uncovering the new scene. The renderer draws it over everything.
class LoadingScreen : public System {
public:
    static constexpr double kMinSeconds = 0.3, kFadeSeconds = 0.25;

    explicit LoadingScreen(Engine& engine) : engine_(engine) {}
    static LoadingScreen& addTo(Engine& engine);

    void show(float progress);  // 0..1
    void hide() { visible_ = false; }
    bool visible() const { return visible_; }
    float progress() const { return progress_; }
    float opacity() const;  // 1 until the fade, then down to 0
    void draw(UiDrawList& list, glm::vec2 screenSize) const;

    void endFrame() override;

private:
    Engine& engine_;
    bool visible_ = false;
    float progress_ = 0.0f;
    int64_t shownUs_ = 0;      // real time it came up
    int64_t fadeFromUs_ = -1;  // real time the fade began; -1 before
};
