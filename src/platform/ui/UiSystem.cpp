/*
 * Routes keys and pointers to UI objects and turns the laid-out elements into a draw list. gui
 * serves the keyboard first, then runs step for the mouse and for the fingers; step finds the
 * topmost element with hit, climbs to an object that handles pointers with handlerObject and
 * delivers events with send. elements_ is a shared working list, collected again before it is
 * searched or drawn because a handler may have changed the UI in between. press, release and click
 * skip the hit test and the Pointer state and aim at the centre of the handling object.
 */
#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImmediatePanel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiDrawList.h"

const UiElement* UiSystem::hit(glm::vec2 p) const {
    for (size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        // Tested before the modal flag, so that a dialog's own graphic can still be hit.
        if (e.raycastable && e.rect.contains(p)) return &e;
        if (e.modal) return nullptr;  // a modal dialog swallows the pointer for everything under it
    }
    return nullptr;
}

// The search includes `from` itself, so a hit on a child without a handler goes to the nearest
// ancestor that has an enabled one.
Object* UiSystem::handlerObject(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
    return nullptr;
}

bool UiSystem::send(Object& target, Kind kind, glm::vec2 position, glm::vec2 delta, Object* pressed) {
    PointerEvent e{position, delta, pressed, CanvasGroup::interactableAt(target)};
    // The handlers are listed before the first one runs, since a handler that adds or removes
    // components would upset a walk over target.components() itself.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target.components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& ref : handlers) {
        // A handler may switch off or destroy what follows it.
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        // Records that an enabled handler was called, not what it did with the event.
        any = true;
        switch (kind) {
            case Kind::Down: h->OnPointerDown(e); break;
            case Kind::Up: h->OnPointerUp(e); break;
            case Kind::Click: h->OnPointerClick(e); break;
            case Kind::Drag: h->OnDrag(e); break;
        }
    }
    return any;
}

void UiSystem::beginFrame() { ImmediatePanel::clearCalls(); }

namespace {
bool anyKeyWentDown() {
    for (auto [name, key] : kKeyNames)
        if (Input::GetKeyDown(key)) return true;
    return false;
}
}  // namespace

void UiSystem::gui() {
    // The keyboard acts on fresh key presses only, so other frames are spared a layout pass here.
    if (anyKeyWentDown()) {
        UiLayout::collect(elements_);
        keys_.step(elements_);
    }
    step(mouse_, Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
         Input::GetMouseButtonUp(0));
    for (const Touch& t : Input::touches()) {
        Pointer& finger = fingers_[t.id];
        // Overwrites what an earlier finger with this id may have left, and starts `last` at the
        // touch point so that the first movement is measured from there.
        if (t.began) finger = Pointer{nullptr, t.position};
        step(finger, t.position, t.began, !t.ended, t.ended);
        // Erased only after the step, which still needs the pressed object to send the release.
        if (t.ended) fingers_.erase(t.id);
    }
}

void UiSystem::step(Pointer& pointer, glm::vec2 p, bool down, bool held, bool up) {
    bool drag = pointer.pressed && held && p != pointer.last;
    // A pointer that is idle or merely hovering stops here and costs no layout pass.
    if (!down && !up && !drag) {
        pointer.last = p;
        return;
    }
    UiLayout::collect(elements_);
    if (down) {
        const UiElement* e = hit(p);
        Object* target = e ? handlerObject(e->object) : nullptr;
        pointer.pressed = target;
        if (target) send(*target, Kind::Down, p, {0, 0}, target);
    }
    // The delta runs from the previous step: (10, 5) to (14, 5) gives (4, 0). On the release step
    // no drag is sent, and the last movement shows only in the position of Up.
    if (drag && !up)
        if (Object* o = pointer.pressed.get()) send(*o, Kind::Drag, p, p - pointer.last, o);
    if (up) {
        // Up goes to the object that took the press, even when the pointer has since moved off it.
        if (Object* o = pointer.pressed.get()) {
            send(*o, Kind::Up, p, {0, 0}, o);
            UiLayout::collect(elements_);  // the release may have changed the UI
            const UiElement* e = hit(p);
            // A click needs the same handling object under the pointer at the end as at the start.
            // `pressed` is asked again because the Up handler may have destroyed that object.
            if (pointer.pressed && e && handlerObject(e->object) == pointer.pressed.get())
                send(*o, Kind::Click, p, {0, 0}, o);
        }
        pointer.pressed.reset();
    }
    pointer.last = p;
}

// The elements hold raw pointers and the pointers' and keyboard's references belong to the old
// scene, so no press or focus may carry over into the next.
void UiSystem::sceneUnloading() {
    keys_.reset();
    mouse_.pressed.reset();
    fingers_.clear();
    elements_.clear();
}

Object* UiSystem::objectAt(glm::vec2 screen) {
    UiLayout::collect(elements_);
    const UiElement* e = hit(screen);
    return e ? e->object : nullptr;
}

// Sends Down alone and leaves mouse_ as it is, so pressedObject does not report this press.
bool UiSystem::press(Object& object) {
    Object* target = handlerObject(&object);
    return target && send(*target, Kind::Down, UiLayout::screenRectOf(*target).center(), {0, 0}, target);
}

bool UiSystem::release(Object& object) {
    Object* target = handlerObject(&object);
    return target && send(*target, Kind::Up, UiLayout::screenRectOf(*target).center(), {0, 0}, target);
}

bool UiSystem::click(Object& object) {
    Object* target = handlerObject(&object);
    if (!target) return false;
    glm::vec2 at = UiLayout::screenRectOf(*target).center();
    send(*target, Kind::Down, at, {0, 0}, target);
    if (target->alive()) send(*target, Kind::Up, at, {0, 0}, target);
    // The result is that of the Click alone, and false when the target died during Down or Up.
    return target->alive() && send(*target, Kind::Click, at, {0, 0}, target);
}

void UiSystem::buildDrawList(UiDrawList& list) {
    list.clear();
    UiLayout::collect(elements_);
    for (const UiElement& e : elements_)
        if (e.graphic && e.graphic->alive()) e.graphic->draw(list, e);
    // Drawn after the graphics so that the ring lies on top of them.
    keys_.drawFocus(list, elements_);
}

Object* UiSystem::keyboardFocus() {
    UiLayout::collect(elements_);
    return keys_.focused(elements_);
}
