/*
 * Binds the weapon shop's fields and handlers to their names; ItemCarousel provides the behaviour.
 */
#include "menu/WeaponSelection.h"

#include "platform/content/Methods.h"

void WeaponSelection::fields(Fields& f) {
    // The string "_AccurayValue" is spelled like its member; data that uses this name must match
    // it letter for letter.
    f("_Power", _Power)("_Accuracy", _Accuracy)("_Range", _Range)("_PowerValue", _PowerValue)(
        "_AccurayValue", _AccurayValue)("_RangeValue", _RangeValue)("_AllWeapon", _AllWeapon)(
        "_vehiclePrice", _vehiclePrice)("_lock", _lock)("Buy", Buy)("Select", Select)("LessCoinsDia", LessCoinsDia)(
        "_Points", _Points)("Price", Price);
}

void WeaponSelection::methods(Methods& m) {
    m("Pos", &WeaponSelection::Pos)("Nag", &WeaponSelection::Nag)("Bar", &WeaponSelection::Bar)(
        "OnClickBuy", &WeaponSelection::OnClickBuy);
}
