/*
 * Decides from the screen's shape when the narrow placement applies, and computes how far an
 * element must shrink to fit its parent.
 */
#include "platform/ui/ScreenFit.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/input/Input.h"

bool NarrowLayout::applies() const {
    // Multiplying by the height avoids a division; a screen without height never counts as narrow.
    return isActiveAndEnabled() && Screen::height() > 0 && float(Screen::width()) < belowAspect * float(Screen::height());
}

void NarrowLayout::fields(Fields& f) {
    f("belowAspect", belowAspect)("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)(
        "anchoredPosition", anchoredPosition)("sizeDelta", sizeDelta)("scale", scale);
}

float ScaleToFit::factor(const UiRect& own, const UiRect& parent) const {
    if (!isActiveAndEnabled()) return 1.0f;
    glm::vec2 room = parent.size() - 2.0f * margin, size = own.size();
    float k = 1.0f;
    // An axis with no size or no room is ignored. A parent 400 wide with margin 16 leaves 368, so
    // an element 460 wide gets 0.8; the tighter axis decides.
    if (size.x > 0 && room.x > 0) k = std::min(k, room.x / size.x);
    if (size.y > 0 && room.y > 0) k = std::min(k, room.y / size.y);
    return k;
}

void ScaleToFit::fields(Fields& f) { f("margin", margin); }
