/*
 * Works out where UI elements land on the screen by handing a Frame down from a canvas to its
 * children. canvasFrame starts the chain and childFrame derives a child's frame from its parent's.
 * visit walks the whole tree this way and emits elements, while screenRectOf climbs to the
 * outermost canvas and repeats the same steps along a single branch. Rectangles stay in canvas
 * units on the way down, and toScreen turns them into pixels at the end.
 */
#include "platform/ui/UiLayout.h"

#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"

namespace {
// Canvas units to pixels (pixel = offset + scale * unit) and the rectangle children lay out in.
struct Frame {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    UiRect rect;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
};

Frame canvasFrame(const Canvas& canvas) {
    Frame f;
    float s = canvas.scaleFactor();
    f.scale = glm::vec2(s);
    // Dividing by the scale makes the frame cover the window exactly: 1920 pixels at a factor of 2
    // are 960 units.
    f.rect.max = glm::vec2(float(Screen::width()), float(Screen::height())) / s;
    return f;
}

Frame childFrame(const Frame& parent, const Object& child) {
    // Starting from a copy lets an object without a RectTransform or CanvasGroup pass its parent's
    // frame on unchanged.
    Frame f = parent;
    if (auto* rt = child.GetComponent<RectTransform>()) {
        f.rect = rt->rectIn(parent.rect);
        glm::vec2 pivotAt = f.rect.min + f.rect.size() * rt->placement().pivot;
        glm::vec2 local(child.transform.localScale.get());
        if (const auto* narrow = child.GetComponent<NarrowLayout>(); narrow && narrow->applies()) local *= narrow->scale;
        if (const auto* fit = child.GetComponent<ScaleToFit>()) local *= fit->factor(f.rect, parent.rect);
        f.scale = parent.scale * local;
        // Keeps the pivot on the same pixel whatever the local scale. With a parent at offset 0
        // and scale 1, a pivot at 50 and a local scale of 2, the offset is 50 - 100 = -50, and
        // unit 50 still lands on -50 + 2 * 50 = 50.
        f.offset = parent.offset + parent.scale * pivotAt - f.scale * pivotAt;
    }
    if (auto* g = child.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        float a = g->alpha < 0 ? 0 : g->alpha > 1 ? 1 : g->alpha;
        // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
        // ignores its parents. The two flags below can likewise be turned off by a parent, and
        // only ignoring the parents turns them on again.
        f.alpha = g->ignoreParentGroups ? a : f.alpha * a;
        f.interactable = (g->ignoreParentGroups || f.interactable) && g->interactable;
        f.blocks = (g->ignoreParentGroups || f.blocks) && g->blocksRaycasts;
    }
    return f;
}

UiRect toScreen(const Frame& f) { return {f.offset + f.scale * f.rect.min, f.offset + f.scale * f.rect.max}; }

void visit(const Object& o, const Frame& parent, bool isCanvas, std::vector<UiElement>& out) {
    // Returning here drops the whole branch, children included.
    if (!o.alive() || !o.activeInHierarchy()) return;
    // The frame passed for a canvas is already its own, so the canvas object's RectTransform is
    // not applied to it.
    Frame f = isCanvas ? parent : childFrame(parent, o);
    Graphic* graphic = o.GetComponent<Graphic>();
    // A disabled graphic hides only itself: the object can still be listed as a modal, and its
    // children are visited either way.
    if (graphic && !graphic->isActiveAndEnabled()) graphic = nullptr;
    auto* modal = o.GetComponent<Modal>();
    bool isModal = modal && modal->isActiveAndEnabled();
    if (graphic || isModal) {
        UiElement e;
        e.object = const_cast<Object*>(&o);
        e.graphic = graphic;
        e.rect = toScreen(f);
        e.scale = f.scale;
        e.alpha = f.alpha;
        e.interactable = f.interactable;
        e.raycastable = graphic && graphic->raycastTarget && f.blocks;
        e.modal = isModal;
        if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) e.tint = b->tint(f.interactable);
        out.push_back(e);
    }
    // Children follow their parent in the list, so they are drawn over it and a search from the
    // end meets them first.
    for (auto& child : o.children()) visit(*child, f, false, out);
}
}  // namespace

void UiLayout::collect(std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* c : Canvas::roots()) visit(c->gameObject(), canvasFrame(*c), true, out);
}

UiRect UiLayout::screenRectOf(const Object& object) {
    std::vector<const Object*> chain;
    const Canvas* canvas = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) canvas = c;
        chain.push_back(o);
    }
    if (!canvas) return {{0, 0}, {float(Screen::width()), float(Screen::height())}};
    // Lay out from the outermost canvas down to the object.
    while (chain.back() != &canvas->gameObject()) chain.pop_back();
    Frame f = canvasFrame(*canvas);
    // The chain's last entry is the canvas, whose frame is already in f, so the loop starts one
    // below it and does not run when the object is the canvas itself.
    for (size_t i = chain.size() - 1; i-- > 0;) f = childFrame(f, *chain[i]);
    return toScreen(f);
}
