/*
 * Supplies the fields that ItemCarousel works on through its Self parameter, with its own item
 * number and three bars.
 */
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "menu/ItemCarousel.h"

// The item shop carousel with power, accuracy and range bars.
class WeaponSelection : public ItemCarousel<WeaponSelection> {
public:
    Ref<Image> _Power;
    Ref<Image> _Accuracy;
    Ref<Image> _Range;
    // Each list holds one fill per item. When a list is too short for the item shown, Bar leaves
    // that image at its previous fill.
    std::vector<float> _PowerValue;
    std::vector<float> _AccurayValue;
    std::vector<float> _RangeValue;
    std::vector<Ref<Object>> _AllWeapon;
    std::vector<int> _vehiclePrice;
    Ref<Object> _lock;
    Ref<Object> Buy;
    Ref<Object> Select;
    Ref<Object> LessCoinsDia;
    Ref<Text> _Points;
    Ref<Text> Price;

    int& itemNumber() { return _WeaponNumber; }
    // Returns pointers to the members, so Bar changes the real images; the order of the pairs does
    // not matter.
    std::array<std::pair<Ref<Image>*, std::vector<float>*>, 3> bars() {
        return {{{&_Accuracy, &_AccurayValue}, {&_Range, &_RangeValue}, {&_Power, &_PowerValue}}};
    }

    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    int _WeaponNumber = 0;
};
