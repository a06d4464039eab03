/*
 * Checks the shop carousels SleighSelection and WeaponSelection against a small shop built in
 * code, without a scene file. Pos() and Nag() move the shown item and store its number under "V",
 * Bar() redraws, and OnClickBuy() takes the price from "C" and sets the item's "W" flag. The tests
 * drive these calls and compare the preferences with what the controls show. Values that must be
 * there at start are stored before the first frame.
 */
#include <gtest/gtest.h>

#include "menu/SleighSelection.h"
#include "menu/WeaponSelection.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestEngine.h"

namespace {
// A carousel of `items` models priced 0, 100, 200, ... with its controls, built in code.
template <class Carousel>
struct Shop {
    TestEngine t;
    Carousel* c = nullptr;
    PrefStore& prefs() { return t.engine.prefs(); }

    // Pass start = false to store preferences before the carousel's first frame, which reads them;
    // the test then runs that frame itself.
    explicit Shop(int items = 4, bool start = true) {
        auto& o = t.engine.CreateObject("shop");
        c = o.AddComponent<Carousel>();
        for (int i = 0; i < items; ++i) {
            // Models, prices and bar values are matched by index, so each list gets one entry per
            // item.
            c->_AllWeapon.push_back(&t.engine.CreateObject("item " + std::to_string(i)));
            c->_vehiclePrice.push_back(100 * i);
        }
        float offset = 0.0f;  // each bar its own values, so that a mix-up shows
        for (auto [bar, values] : c->bars()) {
            *bar = t.engine.CreateObject("bar").AddComponent<Image>();
            // For item 1 the first bar holds 0.2, the second 0.21 and the third 0.22, so a bar
            // filled from another's list fails the comparison.
            for (int i = 0; i < items; ++i) values->push_back(0.1f * float(i + 1) + offset);
            offset += 0.01f;
        }
        c->_lock = &t.engine.CreateObject("lock");
        c->Buy = &t.engine.CreateObject("buy");
        c->Select = &t.engine.CreateObject("select");
        c->LessCoinsDia = &t.engine.CreateObject("less coins");
        c->LessCoinsDia->SetActive(false);
        c->_Points = t.engine.CreateObject("points").AddComponent<Text>();
        c->Price = t.engine.CreateObject("price").AddComponent<Text>();
        if (start) t.frames(1);
    }
    // Returns the index of the visible model if exactly one is active. Otherwise the result is
    // negative and equals no index: -1 for none, -3 for two.
    int shown() const {
        int n = -1, count = 0;
        for (size_t i = 0; i < c->_AllWeapon.size(); ++i)
            if (c->_AllWeapon[i]->activeSelf()) n = int(i), ++count;
        return count == 1 ? n : -count - 1;
    }
    // owned() and forSale() each demand all three controls in a set state, so both are false for a
    // mixture.
    bool owned() const { return c->Select->activeSelf() && !c->Buy->activeSelf() && !c->_lock->activeSelf(); }
    bool forSale() const { return !c->Select->activeSelf() && c->Buy->activeSelf() && c->_lock->activeSelf(); }
    // The move alone does not refresh the controls, so each step is followed by a redraw.
    void step(bool next) {
        next ? c->Pos() : c->Nag();
        c->Bar();
    }
};
}  // namespace

TEST(ItemShop, FreshStoreShowsTheOwnedFirstItem) {
    Shop<SleighSelection> s;
    EXPECT_EQ(s.shown(), 0);
    EXPECT_TRUE(s.owned());
    EXPECT_EQ(s.c->_Points->text, "0");
    EXPECT_EQ(s.c->Price->text, "0");
    EXPECT_FLOAT_EQ(s.c->_Speed->fillAmount, s.c->_SpeedValue[0]);
}

TEST(ItemShop, StepsStopAtBothEndsAndStillStore) {
    Shop<SleighSelection> s;
    s.step(false);
    EXPECT_EQ(s.shown(), 0);
    EXPECT_EQ(s.prefs().GetInt("V", -1), 0) << "written even when nothing moves";
    for (int i = 1; i <= 3; ++i) {
        s.step(true);
        EXPECT_EQ(s.shown(), i);
        EXPECT_TRUE(s.forSale());
        EXPECT_EQ(s.c->Price->text, std::to_string(100 * i));
        EXPECT_FLOAT_EQ(s.c->_Power->fillAmount, s.c->_PowerValue[size_t(i)]);
    }
    // A stored number far past the end is brought back to the last item, 3, by the next step and
    // written back.
    s.prefs().SetInt("V", 99);
    s.step(true);
    EXPECT_EQ(s.shown(), 3);
    EXPECT_EQ(s.prefs().GetInt("V", -1), 3);
}

TEST(ItemShop, BuyingWithExactlyThePrice) {
    Shop<SleighSelection> s;
    s.prefs().SetInt("C", 200);
    // Differs from the points in "C", so the label shows which of the two keys it was filled from.
    s.prefs().SetInt("Stars", 7);
    // Two steps lead to item 2, priced 200, exactly the points stored. The purchase must leave 0
    // and not be refused.
    s.step(true);
    s.step(true);
    s.c->OnClickBuy();
    EXPECT_EQ(s.prefs().GetInt("C", -1), 0);
    EXPECT_EQ(s.prefs().GetInt("W2", -1), 1);
    EXPECT_TRUE(s.owned());
    EXPECT_EQ(s.c->_Points->text, "0") << "the points left, right after the purchase";
    s.c->Bar();
    EXPECT_EQ(s.c->_Points->text, "7") << "the redraw shows \"Stars\"";
    EXPECT_FALSE(s.c->LessCoinsDia->activeSelf());
}

TEST(ItemShop, OnePointShortOpensTheDialogOnly) {
    Shop<SleighSelection> s;
    s.prefs().SetInt("C", 99);
    s.step(true);
    s.c->OnClickBuy();
    EXPECT_TRUE(s.c->LessCoinsDia->activeSelf());
    EXPECT_EQ(s.prefs().GetInt("C", -1), 99);
    // Tests for the key itself, as reading it with a default could not tell a missing flag from a
    // stored one of the same value.
    EXPECT_FALSE(s.prefs().HasKey("W1"));
    EXPECT_TRUE(s.forSale());
}

TEST(ItemShop, BuyingDoesNothingOnTheFreeAnOwnedOrAnUnflaggedItem) {
    // Eight items, so that there are some above number 5, where the carousel no longer switches
    // the controls.
    Shop<SleighSelection> s(8);
    s.prefs().SetInt("C", 10000);
    s.c->OnClickBuy();  // item 0
    EXPECT_EQ(s.prefs().GetInt("C", -1), 10000);

    s.prefs().SetInt("W1", 1);
    s.step(true);
    EXPECT_TRUE(s.owned());
    s.c->OnClickBuy();
    EXPECT_EQ(s.prefs().GetInt("C", -1), 10000);

    for (int i = 2; i <= 6; ++i) s.step(true);
    ASSERT_EQ(s.shown(), 6);
    // Sets a mixture that is neither owned nor for sale, so any change made by the redraw would
    // show.
    s.c->_lock->SetActive(false);
    s.c->Buy->SetActive(true);
    s.c->Select->SetActive(true);
    s.c->Bar();
    EXPECT_TRUE(s.c->Buy->activeSelf() && s.c->Select->activeSelf()) << "items above 5 keep the controls as they are";
    // Item 6 costs 600 and 10000 points are there, so it is not the price that stops this
    // purchase.
    s.c->OnClickBuy();
    EXPECT_EQ(s.prefs().GetInt("C", -1), 10000);
    EXPECT_FALSE(s.prefs().HasKey("W6"));
    EXPECT_FALSE(s.c->LessCoinsDia->activeSelf());
}

TEST(ItemShop, BothCarouselsShareTheirKeys) {
    Shop<WeaponSelection> s(4, false);
    // The same "V" and "W2" keys that the sleigh tests use, here read by the weapon carousel in
    // its first frame.
    s.prefs().SetInt("V", 2);
    s.prefs().SetInt("W2", 1);
    s.t.frames(1);
    EXPECT_EQ(s.shown(), 2);
    EXPECT_TRUE(s.owned());
    EXPECT_FLOAT_EQ(s.c->_Accuracy->fillAmount, s.c->_AccurayValue[2]);
    EXPECT_FLOAT_EQ(s.c->_Range->fillAmount, s.c->_RangeValue[2]);
    EXPECT_FLOAT_EQ(s.c->_Power->fillAmount, s.c->_PowerValue[2]);
}

TEST(ItemShop, StoredNumberWithoutAnItemShowsTheFirstAndLogs) {
    Shop<SleighSelection> s(3, false);
    // Three items have the numbers 0 to 2, so 5 points past the end.
    s.prefs().SetInt("V", 5);
    s.t.frames(1);
    EXPECT_EQ(s.shown(), 0);
    EXPECT_EQ(Log::lines().back(), "SleighSelection: no item at stored number 5, showing the first one");
}
