/*
 * Stores the chosen deer and exposes the showroom's fields and handlers by name, as the sleigh
 * showroom does for its own.
 */
#include "menu/DeerCharacterSelection.h"

#include "platform/content/Methods.h"

void DeerCharacterSelection::SelectTheDeer() {
    // Without a record the stored choice stays, but the pair is still reported. Unlike
    // SelectTheSleigh, this leaves selectBtn alone.
    if (UnlockableCharacter* record = Record()) Prefs::Set(kIndexKey, record->characterSequenceNumber);
    ChosenPairChanged();
}

// The key LeftArrowUi ends in a small "i", unlike the sleigh showroom's LeftArrowUI; each follows
// its own member's spelling.
void DeerCharacterSelection::fields(Fields& f) {
    f("totalCoins", totalCoins)("priceText", priceText)("priceImg", priceImg)("selectBtn", selectBtn)(
        "unlockBtn", unlockBtn)("lockedBtn", lockedBtn)("instanceDeerpoint", instanceDeerpoint)(
        "Character", Character)("PowerImg", PowerImg)("SpeedImg", SpeedImg)("EnergyImg", EnergyImg)(
        "SteminaImg", SteminaImg)("States", States)("Power", Power)("Speed", Speed)("Energy", Energy)(
        "Stemina", Stemina)("RightArrowUI", RightArrowUI)("LeftArrowUi", LeftArrowUi);
}

void DeerCharacterSelection::methods(Methods& m) {
    m("RightArrow", &DeerCharacterSelection::RightArrow)("LeftArrow", &DeerCharacterSelection::LeftArrow)(
        "UnlockButton", &DeerCharacterSelection::UnlockButton)("SelectButton", &DeerCharacterSelection::SelectButton)(
        "SelectTheDeer", &DeerCharacterSelection::SelectTheDeer);
}
