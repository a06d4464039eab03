#include "platform/ui/RectTransform.h"

#include "platform/content/Fields.h"
#include "platform/object/Object.h"
#include "platform/ui/UiLayout.h"

UiRect RectTransform::rectIn(const UiRect& parent) const {
    glm::vec2 size = parent.size();
    glm::vec2 a0 = parent.min + size * anchorMin;
    glm::vec2 a1 = parent.min + size * anchorMax;
    glm::vec2 own = (a1 - a0) + sizeDelta;
    glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition + glm::vec2(transform().localPosition.get());
    UiRect r;
    r.min = pivotAt - own * pivot;
    r.max = r.min + own;
    return r;
}

UiRect RectTransform::screenRect() const { return UiLayout::screenRectOf(gameObject()); }

void RectTransform::fields(Fields& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
        "sizeDelta", sizeDelta);
}
