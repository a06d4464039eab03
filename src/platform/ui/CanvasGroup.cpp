/*
 * Combines the settings of the canvas groups on an object and its ancestors. The three queries
 * share one upward walk and differ in how they fold the groups: alphas multiply, flags are and-ed.
 * Where no active group is found, the results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/object/Object.h"

namespace {
template <class F>
void eachGroup(const Object& object, F&& visit) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            visit(*g);
            // Tested after the visit, so a group that ignores its parents still contributes its
            // own values.
            if (g->ignoreParentGroups) return;
        }
}
}  // namespace

float CanvasGroup::alphaAt(const Object& object) {
    float a = 1.0f;
    eachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::interactableAt(const Object& object) {
    bool on = true;
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const Object& object) {
    bool on = true;
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::fields(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                   ignoreParentGroups);
}
