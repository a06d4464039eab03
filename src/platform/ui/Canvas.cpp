/*
 * Keeps a list of the enabled canvases and works out which of them are shown, in what order and at
 * what scale. OnEnable and OnDisable maintain the list; roots filters and sorts a copy of it on
 * each call. The scale is the player's UI scale times a blend of the width and height ratios.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/ui/UiScale.h"

namespace {
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
long long g_serial = 0;
}  // namespace

float Canvas::scaleFactor(glm::vec2 reference, float match, glm::vec2 screen) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blend in log space, so that a screen twice as wide and half as high keeps the scale at 1.
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    // For a 1280x720 reference on a 2560x720 screen, logW is 1 and logH is 0; with m at 0.5 the
    // scale is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    return UiScale::get() *
           scaleFactor(referenceResolution, matchWidthOrHeight, {float(Screen::width()), float(Screen::height())});
}

std::vector<Canvas*> Canvas::roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : enabledCanvases()) {
        bool nested = false;
        // A disabled canvas higher up does not count, so the one below it then acts as a root.
        for (Object* p = c->gameObject().parent(); p && !nested; p = p->parent())
            if (auto* up = p->GetComponent<Canvas>(); up && up->isActiveAndEnabled()) nested = true;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal sorting orders fall back to the order of enabling: the canvas enabled last comes
        // out on top.
        return a->enableSerial_ < b->enableSerial_;
    });
    for (size_t i = out.size(); i-- > 0;)
        if (out[i]->hidesCanvasesBelow) {
            out.erase(out.begin(), out.begin() + long(i));
            break;
        }
    return out;
}

void Canvas::OnEnable() {
    enableSerial_ = ++g_serial;
    enabledCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(enabledCanvases(), this); }

void Canvas::fields(Fields& f) {
    f("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)("sortingOrder", sortingOrder)(
        "hidesCanvasesBelow", hidesCanvasesBelow);
}
