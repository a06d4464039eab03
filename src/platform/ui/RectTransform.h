#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/ui/UiRect.h"

// The anchored rectangle of a UI element inside its parent's rectangle, in canvas units.
// The anchors are fractions of the parent's rectangle; with both anchors at one point the
// element has the size `sizeDelta` and sits at `anchoredPosition` from that point, measured to
// its pivot. Spread anchors stretch it, and `sizeDelta` then adds to the stretched size.
// The object's transform adds its localPosition (x, y) to the anchored position and scales the
// element and its children about the pivot by its localScale. A NarrowLayout beside it places it
// otherwise on a narrow screen; a ScaleToFit shrinks it to fit its parent.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The placement in force: its own, or its NarrowLayout's on a narrow screen.
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement placement() const;
    // The rectangle within a parent rectangle (both in the same canvas units).
    UiRect rectIn(const UiRect& parent) const;
    // Where it is on the screen now, in pixels (walks up to the canvas).
    UiRect screenRect() const;

    void fields(Fields& f) override;
};
