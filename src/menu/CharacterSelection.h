/*
 * Fits the shared ShowroomBrowser to sleighs. The class passes itself as the template argument, so
 * the base can work with its fields and hooks without virtual calls. Small accessors give common
 * names to members that are named differently in each showroom.
 */
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "menu/ShowroomBrowser.h"

// The sleigh showroom.
class CharacterSelection : public ShowroomBrowser<CharacterSelection> {
public:
    static inline Ref<CharacterSelection> Instance;
    // The deer showroom has a key of its own, so the two choices are stored apart.
    static constexpr PrefKeys::IntKey kIndexKey = PrefKeys::CurrentCharacterIndex;

    Ref<Text> totalCoins;
    Ref<Text> priceText;
    Ref<Image> priceImg;
    Ref<Button> selectBtn;
    Ref<Button> unlockBtn;
    Ref<Button> lockedBtn;
    Ref<Object> instanceSleighpoint;
    std::vector<std::string> Character;  // template paths, in browse order
    Ref<Image> PowerImg;
    Ref<Image> SpeedImg;
    Ref<Image> EnergyImg;
    bool States = false;
    std::vector<float> Power;
    std::vector<float> Speed;
    std::vector<float> Energy;
    Ref<Object> RightArrowUI;
    Ref<Object> LeftArrowUI;

    void SelectTheSleigh();

    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    // Lets the base reach the private members below.
    friend class ShowroomBrowser<CharacterSelection>;
    int FirstCharacter = 0;
    std::string currentCharacter;

    Ref<Object>& pedestal() { return instanceSleighpoint; }
    Ref<Object>& leftArrow() { return LeftArrowUI; }
    // Pairs each bar's image with its list of values; the pointers lead into this object and must
    // not outlive it.
    std::array<std::pair<Ref<Image>*, std::vector<float>*>, 3> bars() {
        return {{{&PowerImg, &Power}, {&SpeedImg, &Speed}, {&EnergyImg, &Energy}}};
    }
    // Selecting on show also hides selectBtn.
    void SelectOnShow() { SelectTheSleigh(); }
    // Nothing to do for sleighs here, whereas the deer showroom reports the pair.
    void OnStoredIndexShown() {}
    void AfterFirstFrame() {}
};
