#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The item shop carousel: one item model shown at a time with its bars and price, stepped
// through with next and previous, bought with the shop's own points ("C"). Both carousels
// share the keys, so an item bought in one is owned in the other.
// `Self` holds the fields in its own order and says where its item number and bars are:
//   int& itemNumber();   std::array<std::pair<Ref<Image>*, std::vector<float>*>, 3> bars();
template <class Self>
class ItemCarousel : public Component {
public:
    static constexpr int kLastItemWithFlag = 5;

    void Start() override {
        Self& s = self();
        int stored = Prefs::Get(PrefKeys::V);
        if (stored < 0 || stored >= int(s._AllWeapon.size())) {
            Log::line(typeName() + ": no item at stored number " + std::to_string(stored) +
                      ", showing the first one");
            stored = 0;
        }
        s.itemNumber() = stored;
        ShowPoints(Prefs::Get(PrefKeys::Stars));
        Bar();
    }

    void Pos() {
        Self& s = self();
        int& n = s.itemNumber();
        n += 1;
        if (n >= int(s._AllWeapon.size())) n = int(s._AllWeapon.size()) - 1;
        if (n < 0) n = 0;
        Prefs::Set(PrefKeys::V, n);
    }

    void Nag() {
        int& n = self().itemNumber();
        n -= 1;
        if (n < 0) n = 0;
        Prefs::Set(PrefKeys::V, n);
    }

    void Bar() {
        Self& s = self();
        const int n = s.itemNumber();
        for (auto [bar, values] : s.bars())
            if (*bar && n >= 0 && n < int(values->size())) (*bar)->fillAmount = (*values)[size_t(n)];
        for (size_t i = 0; i < s._AllWeapon.size(); ++i)
            if (s._AllWeapon[i]) s._AllWeapon[i]->SetActive(int(i) == n);
        if (n == 0 || Owns(n))
            ShowOwned(true);
        else if (HasFlag(n))
            ShowOwned(false);
        ShowPoints(Prefs::Get(PrefKeys::Stars));
        if (s.Price && n >= 0 && n < int(s._vehiclePrice.size())) s.Price->text = std::to_string(s._vehiclePrice[size_t(n)]);
    }

    void OnClickBuy() {
        Self& s = self();
        const int n = s.itemNumber();
        int points = Prefs::Get(PrefKeys::C);
        if (!HasFlag(n) || Owns(n) || n >= int(s._vehiclePrice.size())) return;
        int price = s._vehiclePrice[size_t(n)];
        if (points < price) {
            if (s.LessCoinsDia) s.LessCoinsDia->SetActive(true);
            return;
        }
        Prefs::Set(PrefKeys::C, points - price);
        ShowPoints(points - price);
        store().SetInt(PrefKeys::ShopItemKey(n), 1);
        ShowOwned(true);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }

    static PrefStore& store() { return Engine::current().prefs(); }
    static bool HasFlag(int n) { return n >= 1 && n <= kLastItemWithFlag; }
    static bool Owns(int n) { return HasFlag(n) && store().GetInt(PrefKeys::ShopItemKey(n), 0) == 1; }

    // Owned: the select control shows; otherwise the lock and the buy control.
    void ShowOwned(bool owned) {
        Self& s = self();
        if (s._lock) s._lock->SetActive(!owned);
        if (s.Buy) s.Buy->SetActive(!owned);
        if (s.Select) s.Select->SetActive(owned);
    }

    void ShowPoints(int points) {
        if (self()._Points) self()._Points->text = std::to_string(points);
    }
};
