/*
 * Supplies the fields that ItemCarousel works on through its Self parameter, and tells it where
 * the item number and the three bars are.
 */
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "menu/ItemCarousel.h"

// The item shop carousel with speed, control and power bars.
class SleighSelection : public ItemCarousel<SleighSelection> {
public:
    Ref<Image> _Speed;
    Ref<Image> _Control;
    Ref<Image> _Power;
    // The value lists, models and prices are all indexed by item number: item 2 takes
    // _SpeedValue[2] and _vehiclePrice[2].
    std::vector<float> _SpeedValue;
    std::vector<float> _ControlValue;
    std::vector<float> _PowerValue;
    std::vector<Ref<Object>> _AllWeapon;
    // Item 0 is never sold but still needs an entry, or later prices would shift.
    std::vector<int> _vehiclePrice;
    Ref<Object> _lock;
    Ref<Object> Buy;
    Ref<Object> Select;
    Ref<Object> LessCoinsDia;
    Ref<Text> _Points;
    Ref<Text> Price;

    int& itemNumber() { return _SleighNumber; }
    std::array<std::pair<Ref<Image>*, std::vector<float>*>, 3> bars() {
        return {{{&_Speed, &_SpeedValue}, {&_Control, &_ControlValue}, {&_Power, &_PowerValue}}};
    }

    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    int _SleighNumber = 0;
};
