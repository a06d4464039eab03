/*
 * Each press flips the panel's own active flag, so F3 still works after other code has shown or
 * hidden it.
 */
#include "dressing/DebugPanelToggle.h"

#include "platform/content/Fields.h"
#include "platform/input/Input.h"

void DebugPanelToggle::fields(Fields& f) { f("panel", panel); }

void DebugPanelToggle::Update() {
    if (panel && Input::GetKeyDown(Key::F3)) panel->SetActive(!panel->activeSelf());
}
