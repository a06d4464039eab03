#pragma once
#include "platform/object/Component.h"

// Opacity and interaction for a whole branch of the UI: the alphas of nested groups multiply;
// a group that does not block raycasts lets the pointer through to what lies under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups on `object` and above it (active, enabled groups only).
    static float alphaAt(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksRaycastsAt(const Object& object);

    void fields(Fields& f) override;
};

// Marks a dialog as modal: while it is shown, the pointer reaches nothing drawn under it.
class Modal : public Component {};
