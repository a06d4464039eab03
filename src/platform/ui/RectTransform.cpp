/*
 * Turns anchors, pivot, offset and size into a rectangle inside a given parent. The placement is
 * chosen first, so the same arithmetic serves the normal and the narrow layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/Fields.h"
#include "platform/object/Object.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiLayout.h"

RectTransform::Placement RectTransform::placement() const {
    // A narrow layout that applies replaces all five values together; none are mixed with the
    // element's own.
    if (const auto* narrow = gameObject().GetComponent<NarrowLayout>(); narrow && narrow->applies())
        return {narrow->anchorMin, narrow->anchorMax, narrow->pivot, narrow->anchoredPosition, narrow->sizeDelta};
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const Placement p = placement();
    glm::vec2 size = parent.size();
    glm::vec2 a0 = parent.min + size * p.anchorMin;
    glm::vec2 a1 = parent.min + size * p.anchorMax;
    glm::vec2 own = (a1 - a0) + p.sizeDelta;
    // The pivot point is placed first and the rectangle laid out around it. In a parent 200 wide,
    // anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give a width of 180 about x = 100, from 10
    // to 190.
    glm::vec2 pivotAt = a0 + (a1 - a0) * p.pivot + p.anchoredPosition + glm::vec2(transform().localPosition.get());
    UiRect r;
    r.min = pivotAt - own * p.pivot;
    r.max = r.min + own;
    return r;
}

UiRect RectTransform::screenRect() const { return UiLayout::screenRectOf(gameObject()); }

void RectTransform::fields(Fields& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
        "sizeDelta", sizeDelta);
}
