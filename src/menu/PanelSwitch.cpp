/*
 * Shows or hides whichever object the control passes, keeps no state of its own, and ignores a
 * null panel.
 */
#include "menu/PanelSwitch.h"

#include "platform/content/Methods.h"
#include "platform/object/Object.h"

void PanelSwitch::Open(Object* panel) {
    if (panel) panel->SetActive(true);
}

void PanelSwitch::Close(Object* panel) {
    if (panel) panel->SetActive(false);
}

void PanelSwitch::methods(Methods& m) { m("Open", &PanelSwitch::Open)("Close", &PanelSwitch::Close); }
