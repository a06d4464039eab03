#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"

// The root of an on-screen UI. Layout is authored at a reference resolution and scaled to the
// screen, blending between matching the width (0) and the height (1).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases are drawn over lower ones
    // A full-screen canvas (a video, say) that hides the canvases under it: they are neither
    // drawn nor reached by the pointer while it is enabled.
    bool hidesCanvasesBelow = false;

    // Screen pixels per canvas unit for the current screen size and the player's UI scale.
    float scaleFactor() const;
    static float scaleFactor(glm::vec2 reference, float match, glm::vec2 screen);

    // Enabled root canvases in drawing order (lowest sortingOrder first), from the topmost one
    // that hides those below it.
    static std::vector<Canvas*> roots();

    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    long long enableSerial_ = 0;
};
