/*
 * Covers the showroom where sleighs and reindeer are browsed, bought and chosen. Most tests open
 * it in the real menu scene, press the arrows and buttons of one side, and compare the model on
 * the pedestal, the visible controls, the wallet and the stored indices. Showing a model that is
 * owned or free also chooses it, while a locked one leaves the stored choice alone. The last tests
 * build a bare CharacterSelection in code to reach list lengths and switches that the scene does
 * not have.
 */
#include <gtest/gtest.h>

#include "menu/CharacterSelection.h"
#include "menu/DeerCharacterSelection.h"
#include "menu/MenuTestSupport.h"
#include "platform/prefs/PrefStore.h"
#include "platform/unlock/UnlockableCharacter.h"
#include "platform/wallet/CoinWallet.h"

using namespace menu_paths;

namespace {
// The main menu with consent given and the showroom opened.
struct Showroom : SceneTest {
    // Consent and coins are stored here, before open() loads the menu, and a test can add further
    // preferences between the two.
    explicit Showroom(int balance = 0) {
        t.engine.prefs().SetInt("privacypolicy", 1);
        CoinWallet::Add(balance);
    }
    void open() {
        load(1);
        EXPECT_TRUE(click(kMainMenu + "/Showroom Button"));
        t.frames(1);
    }
    CharacterSelection& sleighs() { return get<CharacterSelection>(kShowroom); }
    DeerCharacterSelection& deer() { return get<DeerCharacterSelection>(kShowroom); }
    UnlockableCharacter& sleighRecord() { return *sleighs().Record(); }
    // Gives a model's name only when exactly one live model stands there. With two it returns "(2
    // models)", so a leftover from browsing fails the comparison with a readable text.
    std::string shown(const std::string& pedestal) {
        auto names = children(pedestal);
        return names.size() == 1 ? names[0] : "(" + std::to_string(names.size()) + " models)";
    }
    bool on(const std::string& side, const std::string& part) { return active(side + "/" + part); }
};
}  // namespace

TEST(Showroom, FreshStoreShowsTheFreeFirstModelsChosen) {
    Showroom s;
    s.open();
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 1");
    EXPECT_EQ(s.shown(kDeerPedestal), "Female Reindeer");
    for (const auto& side : {kSleighSide, kDeerSide}) {
        SCOPED_TRACE(side);
        EXPECT_FALSE(s.on(side, "Price"));
        EXPECT_FALSE(s.on(side, "Price Icon"));
        EXPECT_FALSE(s.on(side, "Unlock Button"));
        EXPECT_FALSE(s.on(side, "Locked"));
        // The model on show is already the chosen one, so there is nothing left to select.
        EXPECT_FALSE(s.on(side, "Select Button"));
        EXPECT_FALSE(s.on(side, "Left Arrow"));
        EXPECT_TRUE(s.on(side, "Right Arrow"));
    }
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("CurrentDeerCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("Sleigh"), 0);
    EXPECT_EQ(CharacterSelection::Instance.get(), &s.sleighs());
    EXPECT_EQ(DeerCharacterSelection::Instance.get(), &s.deer());
}

TEST(Showroom, BrowsingOntoALockedModelKeepsTheChoice) {
    Showroom s;
    s.open();
    ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 2") << "exactly one model after the browse";
    EXPECT_EQ(s.text(kSleighSide + "/Price"), std::to_string(s.sleighRecord().price));
    EXPECT_TRUE(s.on(kSleighSide, "Price"));
    EXPECT_TRUE(s.on(kSleighSide, "Price Icon"));
    EXPECT_TRUE(s.on(kSleighSide, "Locked"));
    // With an empty wallet the locked marker takes the place of the unlock button; the two are not
    // shown together.
    EXPECT_FALSE(s.on(kSleighSide, "Unlock Button"));
    EXPECT_FALSE(s.on(kSleighSide, "Select Button"));
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("Sleigh"), 0);
}

TEST(Showroom, UnlockingWithExactlyThePrice) {
    Showroom s(90);
    s.open();
    ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
    // Taken after the arrow was pressed, because the record belongs to the model now on show.
    // Browsing on would replace that model.
    UnlockableCharacter& record = s.sleighRecord();
    ASSERT_EQ(record.price, 90) << "the scene's second sleigh";
    EXPECT_TRUE(s.on(kSleighSide, "Unlock Button"));
    EXPECT_FALSE(s.on(kSleighSide, "Locked"));

    ASSERT_TRUE(s.click(kSleighSide + "/Unlock Button"));
    EXPECT_EQ(CoinWallet::Balance(), 0);
    // Ownership is stored as 1 under the model's own characterName, apart from the index of the
    // chosen model.
    EXPECT_EQ(s.prefInt(record.characterName), 1);
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 1);
    // Buying also chooses: with reindeer 0 the combination is 4 * 0 + 1 = 1.
    EXPECT_EQ(s.prefInt("Sleigh"), 1);
    EXPECT_FALSE(s.on(kSleighSide, "Price"));
    EXPECT_FALSE(s.on(kSleighSide, "Unlock Button"));
    EXPECT_FALSE(s.on(kSleighSide, "Locked"));
    EXPECT_FALSE(s.on(kSleighSide, "Select Button"));
    EXPECT_EQ(s.text(kBalance), "0");

    // Browsing back onto the free sleigh chooses it again; forward again, the owned one.
    ASSERT_TRUE(s.click(kSleighSide + "/Left Arrow"));
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0);
    ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 1);
    EXPECT_FALSE(s.on(kSleighSide, "Price"));
}

TEST(Showroom, OneGiftShortShowsTheLockedMarker) {
    // One less than the price of 90, the closest balance that must still be refused.
    Showroom s(89);
    s.open();
    ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
    EXPECT_TRUE(s.on(kSleighSide, "Locked"));
    EXPECT_FALSE(s.on(kSleighSide, "Unlock Button"));
    EXPECT_FALSE(s.click(kSleighSide + "/Locked")) << "the marker is not a control";

    // Calls the handler directly, past the hidden button, to show that it checks the balance
    // itself: no coins go, no ownership is stored and the choice stays.
    s.sleighs().UnlockButton();
    EXPECT_EQ(CoinWallet::Balance(), 89);
    EXPECT_FALSE(s.hasPref(s.sleighRecord().characterName));
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0);

    // Gifts arriving while the model is on show change the buttons only at the next refresh.
    CoinWallet::Add(1);
    s.t.frames(1);
    EXPECT_TRUE(s.on(kSleighSide, "Locked"));
    // Browsing away and back is what refreshes the side, and with 90 coins the button now appears.
    ASSERT_TRUE(s.click(kSleighSide + "/Left Arrow"));
    ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
    EXPECT_TRUE(s.on(kSleighSide, "Unlock Button"));
}

TEST(Showroom, ArrowsStopAtBothEnds) {
    Showroom s;
    s.open();
    const std::string models[] = {"Sleigh 1", "Sleigh 2", "Sleigh 3", "Sleigh 4"};
    // Three steps lead from the first of four models to the last, where the right arrow
    // disappears.
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(s.click(kSleighSide + "/Right Arrow"));
        EXPECT_EQ(s.shown(kSleighPedestal), models[i]);
        EXPECT_EQ(s.sleighRecord().characterSequenceNumber, i) << "sequence numbers follow the browse order";
    }
    EXPECT_FALSE(s.on(kSleighSide, "Right Arrow"));
    EXPECT_TRUE(s.on(kSleighSide, "Left Arrow"));
    s.sleighs().RightArrow();  // past the end: nothing moves
    s.t.frames(1);
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 4");

    for (int i = 2; i >= 0; --i) ASSERT_TRUE(s.click(kSleighSide + "/Left Arrow"));
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 1");
    EXPECT_FALSE(s.on(kSleighSide, "Left Arrow"));
    // The arrow is hidden at this end, so the handler is called directly; it has to hold the index
    // at 0.
    s.sleighs().LeftArrow();
    s.t.frames(1);
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 1");
    EXPECT_TRUE(s.on(kSleighSide, "Right Arrow"));
}

TEST(Showroom, ReindeerUnlockSetsTheCombination) {
    Showroom s(1000);
    s.t.engine.prefs().SetInt("CurrentCharacterIndex", 2);
    // Marks the third sleigh as owned under its characterName, to go with the stored index 2.
    s.t.engine.prefs().SetInt("Sleigh Frost Runner", 1);
    s.open();
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 3") << "the stored choice is shown first";
    EXPECT_EQ(s.prefInt("Sleigh"), 2);
    ASSERT_TRUE(s.click(kDeerSide + "/Right Arrow"));
    ASSERT_TRUE(s.click(kDeerSide + "/Unlock Button"));
    EXPECT_EQ(s.prefInt("CurrentDeerCharacterIndex"), 1);
    // The reindeer purchase must keep the sleigh half of the pair: 4 * 1 + 2 = 6, the number of
    // "Male Sleigh 3".
    EXPECT_EQ(s.prefInt("Sleigh"), 4 * 1 + 2);
    EXPECT_EQ(CoinWallet::Balance(), 1000 - s.deer().Record()->price);

    // Leaving the showroom rebuilds the statue for the new pair.
    ASSERT_TRUE(s.click(kShowroom + "/Back Button"));
    EXPECT_EQ(s.children(kAnchor), std::vector<std::string>{"Male Sleigh 3"});
    EXPECT_TRUE(s.active(kMainMenu));
    EXPECT_FALSE(s.active("Showroom Stage"));
}

TEST(Showroom, StatBarsEaseTowardTheModelOnShow) {
    Showroom s;
    s.open();
    CharacterSelection& c = s.sleighs();
    Image& power = *c.PowerImg;
    // Each 0.02 s physics step closes 2 x 0.02 of the gap to the model's value.
    float target = c.Power[0];
    float before = power.fillAmount;
    // The bars start moving as soon as the showroom opens, so after its first frames this one
    // stands somewhere between empty and its target.
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(before, target);
    s.t.frames(1);
    EXPECT_NEAR(power.fillAmount, before + (target - before) * 0.04f, 1e-5);
    s.t.seconds(3);
    // Three seconds are 150 steps, and each leaves 0.96 of the gap. 0.96 to the power of 150 is
    // about 0.002, well inside the tolerance.
    EXPECT_NEAR(power.fillAmount, target, 0.01);
    for (auto* bar : {c.SpeedImg.get(), c.EnergyImg.get()}) EXPECT_GT(bar->fillAmount, 0.0f);

    s.sleighs().RightArrow();
    s.t.frames(1);
    float next = c.Power[1];
    // The wider tolerance allows for the small rest of the first gap, since the bar came close to
    // the old target without quite reaching it.
    EXPECT_NEAR(power.fillAmount, target + (next - target) * 0.04f, 0.002);
    s.t.seconds(3);
    EXPECT_NEAR(power.fillAmount, next, 0.01);
    EXPECT_NEAR(s.deer().SteminaImg->fillAmount, s.deer().Stemina[0], 0.01);
}

TEST(Showroom, StoredIndexWithoutAModelShowsTheFirstAndLogs) {
    Showroom s;
    // One index lies past the four sleighs and the other is negative, so both ends of the range
    // are tested, and each side logs one line.
    s.t.engine.prefs().SetInt("CurrentCharacterIndex", 7);
    s.t.engine.prefs().SetInt("CurrentDeerCharacterIndex", -2);
    s.open();
    EXPECT_EQ(s.shown(kSleighPedestal), "Sleigh 1");
    EXPECT_EQ(s.shown(kDeerPedestal), "Female Reindeer");
    int logged = 0;
    for (auto& line : Log::lines()) logged += line.find("no model at stored index") != std::string::npos;
    EXPECT_EQ(logged, 2);
    EXPECT_EQ(s.prefInt("CurrentCharacterIndex"), 0) << "the free first model is chosen as it is shown";
    EXPECT_EQ(s.prefInt("CurrentDeerCharacterIndex"), 0);
    EXPECT_EQ(s.prefInt("Sleigh"), 0);
}

// ---- a showroom built in code: list lengths and switches the scene does not use ------------

namespace {
// Wires one pedestal, two arrows and a single bar, and leaves the other references unset. The
// component has to start and run with just these.
struct CodeShowroom {
    TestEngine t;
    CharacterSelection* c = nullptr;
    CodeShowroom(std::vector<std::string> models, bool states) {
        auto& o = t.engine.CreateObject("showroom");
        c = o.AddComponent<CharacterSelection>();
        c->instanceSleighpoint = &t.engine.CreateObject("pedestal");
        c->Character = std::move(models);
        c->RightArrowUI = &t.engine.CreateObject("right");
        c->LeftArrowUI = &t.engine.CreateObject("left");
        c->PowerImg = t.engine.CreateObject("power").AddComponent<Image>();
        c->PowerImg->fillAmount = 0.25f;
        // The length comes from the component's own list because models has already been moved
        // from. The target of 0.9 lies far from the starting 0.25, so any easing would show.
        c->Power = std::vector<float>(c->Character.size(), 0.9f);
        c->States = states;
    }
};
}  // namespace

// A single model is both the first and the last, so both ends hide their arrow at once.
TEST(Showroom, OneModelShowsNeitherArrow) {
    CodeShowroom s({"Showroom/Sleigh 1"}, true);
    s.t.frames(1);
    EXPECT_FALSE(s.c->RightArrowUI->activeSelf());
    EXPECT_FALSE(s.c->LeftArrowUI->activeSelf());
}

TEST(Showroom, BarsStillWhileStatesIsOff) {
    CodeShowroom s({"Showroom/Sleigh 1", "Showroom/Sleigh 2"}, false);
    // One second is 50 steps; with States on, the bar would have risen from 0.25 to about 0.82.
    s.t.seconds(1);
    EXPECT_FLOAT_EQ(s.c->PowerImg->fillAmount, 0.25f);
    EXPECT_TRUE(s.c->RightArrowUI->activeSelf());
    EXPECT_FALSE(s.c->LeftArrowUI->activeSelf());
}

TEST(Showroom, NoModelsAtAllIsLoggedNotFatal) {
    CodeShowroom s({}, true);
    // Two frames cover the start and a further update with an empty list, and the message must
    // still be the last line logged.
    s.t.frames(2);
    EXPECT_TRUE(s.c->instanceSleighpoint->children().empty());
    EXPECT_EQ(Log::lines().back(), "CharacterSelection: no models to show");
}
