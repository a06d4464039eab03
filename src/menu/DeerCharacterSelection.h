/*
 * Fits the shared ShowroomBrowser to reindeer, using the same self-typed base and private hooks as
 * the sleigh showroom. It adds a fourth bar, for Stemina, and puts work into two hooks that are
 * empty for sleighs. The static Instance belongs to this class alone, so both showrooms can have
 * one at once.
 */
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "menu/ShowroomBrowser.h"

// The reindeer showroom.
class DeerCharacterSelection : public ShowroomBrowser<DeerCharacterSelection> {
public:
    static inline Ref<DeerCharacterSelection> Instance;
    static constexpr PrefKeys::IntKey kIndexKey = PrefKeys::CurrentDeerCharacterIndex;

    Ref<Text> totalCoins;
    Ref<Text> priceText;
    Ref<Image> priceImg;
    Ref<Button> selectBtn;
    Ref<Button> unlockBtn;
    Ref<Button> lockedBtn;
    Ref<Object> instanceDeerpoint;
    std::vector<std::string> Character;  // template paths, in browse order
    Ref<Image> PowerImg;
    Ref<Image> SpeedImg;
    Ref<Image> EnergyImg;
    Ref<Image> SteminaImg;
    bool States = false;
    std::vector<float> Power;
    std::vector<float> Speed;
    std::vector<float> Energy;
    std::vector<float> Stemina;
    Ref<Object> RightArrowUI;
    Ref<Object> LeftArrowUi;

    void SelectTheDeer();

    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    // The hooks and accessors below are private, so the base needs this to reach them.
    friend class ShowroomBrowser<DeerCharacterSelection>;
    int FirstCharacter = 0;
    std::string currentCharacter;

    Ref<Object>& pedestal() { return instanceDeerpoint; }
    // Hides the difference in spelling from the sleigh showroom's LeftArrowUI.
    Ref<Object>& leftArrow() { return LeftArrowUi; }
    // The array's size is part of its type and differs from the sleighs' 3, so a new bar means
    // changing the 4 as well.
    std::array<std::pair<Ref<Image>*, std::vector<float>*>, 4> bars() {
        return {{{&PowerImg, &Power}, {&SpeedImg, &Speed}, {&EnergyImg, &Energy}, {&SteminaImg, &Stemina}}};
    }
    void SelectOnShow() { SelectTheDeer(); }
    // Reports the pair without saving a choice, unlike SelectOnShow.
    void OnStoredIndexShown() { ChosenPairChanged(); }
    void AfterFirstFrame() {
        // The level manager may not exist, in which case no balance is shown from here.
        if (LevelManager::instance) LevelManager::instance->ShowBalance();
    }
};
