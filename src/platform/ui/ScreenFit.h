#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/ui/UiRect.h"

// How a UI element follows the shape of the screen, beside its RectTransform.

// Another placement of the element for narrow screens (a phone held upright): while the screen
// is narrower than `belowAspect` (width / height), its RectTransform takes these anchors, pivot,
// position and size instead of its own, and is drawn at `scale` (everything in it too).
class NarrowLayout : public Component {
public:
    float belowAspect = 1.0f;
    float scale = 1.0f;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    bool applies() const;  // enabled, and the screen is that narrow now
    void fields(Fields& f) override;
};

// Shrinks the element (and everything in it) about its pivot until it fits its parent's
// rectangle, `margin` canvas units in from each side; never grows it. A dialog stays whole on a
// screen smaller or of another shape than it was laid out for.
class ScaleToFit : public Component {
public:
    glm::vec2 margin{16.0f, 16.0f};

    // The scale (at most 1) that fits `own` inside `parent`.
    float factor(const UiRect& own, const UiRect& parent) const;
    void fields(Fields& f) override;
};
