#pragma once
#include <glm/glm.hpp>

#include "platform/object/System.h"

class Engine;
class UiDrawList;

// The screen shown while a scene loads: a title and a progress bar over the whole window.
// The scene loader shows it when it asks for a scene; it follows the load's progress and goes
// after the frame in which the new scene first draws. The renderer draws it over everything.
class LoadingScreen : public System {
public:
    explicit LoadingScreen(Engine& engine) : engine_(engine) {}
    static LoadingScreen& addTo(Engine& engine);

    void show(float progress);  // 0..1
    void hide() { visible_ = false; }
    bool visible() const { return visible_; }
    float progress() const { return progress_; }
    void draw(UiDrawList& list, glm::vec2 screenSize) const;

    void endFrame() override;

private:
    Engine& engine_;
    bool visible_ = false;
    float progress_ = 0.0f;
};
