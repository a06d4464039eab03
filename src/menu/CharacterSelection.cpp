/*
 * Stores the chosen sleigh and exposes the showroom's fields and button handlers by name; the
 * browsing itself is inherited from ShowroomBrowser.
 */
#include "menu/CharacterSelection.h"

#include "platform/content/Methods.h"

void CharacterSelection::SelectTheSleigh() {
    // Saves the record's own sequence number, not the browse position. With no record the stored
    // choice stays, yet the button is still hidden and the pair still reported.
    if (UnlockableCharacter* record = Record()) Prefs::Set(kIndexKey, record->characterSequenceNumber);
    SetActive(selectBtn, false);
    ChosenPairChanged();
}

void CharacterSelection::fields(Fields& f) {
    f("totalCoins", totalCoins)("priceText", priceText)("priceImg", priceImg)("selectBtn", selectBtn)(
        "unlockBtn", unlockBtn)("lockedBtn", lockedBtn)("instanceSleighpoint", instanceSleighpoint)(
        "Character", Character)("PowerImg", PowerImg)("SpeedImg", SpeedImg)("EnergyImg", EnergyImg)(
        "States", States)("Power", Power)("Speed", Speed)("Energy", Energy)("RightArrowUI", RightArrowUI)(
        "LeftArrowUI", LeftArrowUI);
}

// Only SelectTheSleigh is defined by this class; the other four handlers are inherited.
void CharacterSelection::methods(Methods& m) {
    m("RightArrow", &CharacterSelection::RightArrow)("LeftArrow", &CharacterSelection::LeftArrow)(
        "UnlockButton", &CharacterSelection::UnlockButton)("SelectButton", &CharacterSelection::SelectButton)(
        "SelectTheSleigh", &CharacterSelection::SelectTheSleigh);
}
