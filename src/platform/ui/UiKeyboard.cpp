/*
 * Maps key presses onto the buttons of the laid-out UI. scopeOf filters the element list into the
 * buttons that shortcuts reach and the narrower set the focus moves between, and current finds the
 * remembered object in that set or falls back to the starting one. step, focused and drawFocus all
 * go through this pair, so the button Enter presses is also the one reported and ringed. Only the
 * focused object is kept between calls; a Scope points into the caller's element vector and must
 * not outlive it.
 */
#include "platform/ui/UiKeyboard.h"

#include <cmath>
#include <limits>

#include "platform/image/Sprite.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/UiDrawList.h"

namespace {
// The result is overwritten on the way up, so the outermost canvas wins; null when neither the
// object nor an ancestor has one.
const Canvas* rootCanvasOf(const Object& o) {
    const Canvas* root = nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

// Needs both the flag the layout took from the canvas groups and the button's own state.
bool pressable(const UiElement& e) {
    const auto* b = e.object->GetComponent<Button>();
    return b && b->isActiveAndEnabled() && e.interactable && b->IsInteractable();
}

// From `from`, the nearest button in direction `d` (screen pixels, y up); `from` when none.
size_t neighbour(const std::vector<const UiElement*>& buttons, size_t from, glm::vec2 d) {
    glm::vec2 at = buttons[from]->rect.center();
    size_t best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < buttons.size(); ++i) {
        glm::vec2 v = buttons[i]->rect.center() - at;
        // The distance gained in the wanted direction. A gain of one pixel or less is ignored,
        // which rules out buttons level with the current one or behind it.
        float along = glm::dot(v, d);
        if (i == from || along <= 1.0f) continue;
        // Sideways offset costs double. Going right, a button at (100, 0) scores 100 and one at
        // (60, 30) scores 60 + 2 * 30 = 120, so the farther one straight ahead wins.
        float score = along + 2.0f * std::fabs(v.x * d.y - v.y * d.x);  // straight ahead beats off to the side
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}
}  // namespace

UiKeyboard::Scope UiKeyboard::scopeOf(const std::vector<UiElement>& elements) {
    // Nothing under the topmost dialog answers the keys.
    size_t first = 0;
    for (size_t i = elements.size(); i-- > 0;)
        if (elements[i].modal) {
            // Counting from the top, the first modal found is the topmost. Its own element is left
            // out as well, and `first` becomes at least 1, so 0 means that no dialog is open.
            first = i + 1;
            break;
        }
    const bool inDialog = first > 0;
    Scope scope;
    bool marked = false;
    for (size_t i = first; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        if (!pressable(e)) continue;
        // Added before the focus filters below, so a button on a canvas without key navigation
        // still answers its shortcut.
        scope.shortcuts.push_back(&e);
        const Canvas* canvas = rootCanvasOf(*e.object);
        if (!inDialog && !(canvas && canvas->keyNavigation)) continue;
        if (e.object->GetComponent<Button>()->onClick.size() == 0) continue;  // held controls, not pressed ones
        // The first marked button that got this far sets the start and later marks are ignored;
        // without one the start stays 0.
        if (const auto* k = e.object->GetComponent<KeyShortcut>(); k && k->focusFirst && !marked) {
            scope.start = scope.buttons.size();
            marked = true;
        }
        scope.buttons.push_back(&e);
    }
    return scope;
}

size_t UiKeyboard::current(const Scope& scope) const {
    // A remembered object that has left the scope matches nothing, and the focus goes back to the
    // start. For an empty scope the result is 0, which is no valid index, so callers check for
    // that first.
    for (size_t i = 0; i < scope.buttons.size(); ++i)
        if (scope.buttons[i]->object == focus_.get()) return i;
    return scope.start;
}

Object* UiKeyboard::focused(const std::vector<UiElement>& elements) const {
    Scope scope = scopeOf(elements);
    return scope.buttons.empty() ? nullptr : scope.buttons[current(scope)]->object;
}

bool UiKeyboard::step(const std::vector<UiElement>& elements) {
    Scope scope = scopeOf(elements);
    auto press = [](const UiElement* e) { return e->object->GetComponent<Button>()->Click(); };
    for (auto [name, key] : kKeyNames) {
        if (!Input::GetKeyDown(key)) continue;
        // Shortcuts are tried before the focus keys, topmost button first, so one that lists Enter
        // or an arrow takes that key from the focus. The first match ends the step whatever Click
        // returns.
        for (size_t i = scope.shortcuts.size(); i-- > 0;)
            if (const auto* k = scope.shortcuts[i]->object->GetComponent<KeyShortcut>(); k && k->answers(key))
                return press(scope.shortcuts[i]);
    }
    if (scope.buttons.empty()) return false;
    size_t at = current(scope);
    if (Input::GetKeyDown(Key::Enter)) return press(scope.buttons[at]);
    // Tab wraps around: of 3 buttons, index 2 leads to (2 + 1) % 3 = 0. The tests below start from
    // the result of the one before, so Up and Left in the same frame make two moves.
    if (Input::GetKeyDown(Key::Tab)) at = (at + 1) % scope.buttons.size();
    if (Input::GetKeyDown(Key::Up)) at = neighbour(scope.buttons, at, {0, 1});
    if (Input::GetKeyDown(Key::Down)) at = neighbour(scope.buttons, at, {0, -1});
    if (Input::GetKeyDown(Key::Left)) at = neighbour(scope.buttons, at, {-1, 0});
    if (Input::GetKeyDown(Key::Right)) at = neighbour(scope.buttons, at, {1, 0});
    focus_ = scope.buttons[at]->object;
    return false;
}

void UiKeyboard::drawFocus(UiDrawList& list, const std::vector<UiElement>& elements) const {
    InputSource source = Input::lastSource();
    if (source != InputSource::Keyboard && source != InputSource::Gamepad) return;
    Scope scope = scopeOf(elements);
    if (scope.buttons.empty()) return;
    const UiElement& e = *scope.buttons[current(scope)];
    // At scale 2 the ring's outer edge lies 8 pixels outside the button and its bars reach 6
    // pixels inwards, which leaves 2 pixels clear.
    const float gap = 4.0f * e.scale.y, width = 3.0f * e.scale.y;
    UiRect r{e.rect.min - gap, e.rect.max + gap};
    const glm::vec4 color(1.0f, 0.88f, 0.3f, e.alpha);
    const Sprite& white = Sprite::white();
    const CpuImage& atlas = Sprite::atlas();
    list.quad(UiRect{r.min, {r.max.x, r.min.y + width}}, white.uv, color, atlas);
    list.quad(UiRect{{r.min.x, r.max.y - width}, r.max}, white.uv, color, atlas);
    list.quad(UiRect{r.min, {r.min.x + width, r.max.y}}, white.uv, color, atlas);
    list.quad(UiRect{{r.max.x - width, r.min.y}, r.max}, white.uv, color, atlas);
}
