/*
 * Binds the sleigh shop's fields and handlers to their names; the behaviour itself comes from
 * ItemCarousel.
 */
#include "menu/SleighSelection.h"

#include "platform/content/Methods.h"

void SleighSelection::fields(Fields& f) {
    f("_Speed", _Speed)("_Control", _Control)("_Power", _Power)("_SpeedValue", _SpeedValue)(
        "_ControlValue", _ControlValue)("_PowerValue", _PowerValue)("_AllWeapon", _AllWeapon)(
        "_vehiclePrice", _vehiclePrice)("_lock", _lock)("Buy", Buy)("Select", Select)("LessCoinsDia", LessCoinsDia)(
        "_Points", _Points)("Price", Price);
}

void SleighSelection::methods(Methods& m) {
    // Pos and Nag only move and store the item number; the models, bars and price follow at the
    // next Bar.
    m("Pos", &SleighSelection::Pos)("Nag", &SleighSelection::Nag)("Bar", &SleighSelection::Bar)(
        "OnClickBuy", &SleighSelection::OnClickBuy);
}
