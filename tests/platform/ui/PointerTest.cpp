#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/content/Methods.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawList.h"

namespace {
// The operations the test UI's buttons are bound to.
struct Menu : Component {
    std::vector<std::string> calls;
    void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
    void Open(Object* dialog) { calls.push_back("Open " + (dialog ? dialog->name : "null")); }
    void Gas() { calls.push_back("Gas"); }
    void GasOff() { calls.push_back("GasOff"); }
    void Volume() { calls.push_back("Volume"); }
    void methods(Methods& m) override {
        m("Level", &Menu::Level)("Open", &Menu::Open)("Gas", &Menu::Gas)("GasOff", &Menu::GasOff)("Volume",
                                                                                                  &Menu::Volume);
    }
};

// Full-screen canvas; "Level3" in the left half, "Pedal" in the right half, a dialog over all.
const char* kMenu = R"({"object": {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Menu"}],
  "children": [
    {"name": "Level3", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas", "call": "Level", "arg": 3}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Level 3"}]}]},
    {"name": "Pedal", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image"},
      {"type": "Button", "onPress": [{"target": "Canvas", "call": "Gas"}],
       "onRelease": [{"target": "Canvas", "call": "GasOff"}],
       "onClick": [{"target": "Canvas", "call": "Open", "arg": {"object": "Canvas/Dialog"}}]}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0.25, 0.25], "anchorMax": [0.75, 0.75], "sizeDelta": [0, 0]},
      {"type": "Modal"}, {"type": "CanvasGroup"}],
     "children": [{"name": "Volume", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
       {"type": "Slider", "value": 0.5, "onValueChanged": [{"target": "Canvas", "call": "Volume"}]}]}]}
  ]}})";

struct PointerTest : UiFixture {
    Menu* menu = nullptr;
    Object* canvas = nullptr;
    const glm::vec2 left{320, 360}, right{960, 360};
    void SetUp() override {
        UiFixture::SetUp();
        engine->registry().add<Menu>("Menu");
        canvas = make("Menu", kMenu);
        menu = canvas->GetComponent<Menu>();
        frames(1);
    }
    Object& at(const char* path) { return *canvas->Find(path); }
};
}  // namespace

TEST_F(PointerTest, ATapClicksTheTopmostButtonWithItsBoundArgument) {
    tap(left);  // on the label: the button above it takes the click
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Level 3"});
}

TEST_F(PointerTest, PressAndReleaseReachTheButtonEvenWhenTheFingerSlidesOff) {
    pointerDown(right);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Gas"});
    EXPECT_TRUE(at("Pedal").GetComponent<Button>()->pressed());
    frames(5);
    pointerUp(left);  // released over another button: a release, but no click anywhere
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Gas", "GasOff"}));
    EXPECT_FALSE(at("Pedal").GetComponent<Button>()->pressed());
}

TEST_F(PointerTest, AModalDialogTakesThePointerFromEverythingUnderIt) {
    tap(right);  // the pedal's click opens the dialog (an object argument)
    ASSERT_EQ(menu->calls.back(), "Open Dialog");
    at("Dialog").SetActive(true);
    menu->calls.clear();

    tap({20, 360});  // outside the dialog's rectangle, over Level3: the modal still blocks it
    tap({1260, 360});
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_EQ(ui().objectAt({20, 360}), nullptr);

    // Inside it the slider answers: a tap at 3/4 of its width.
    auto* slider = at("Dialog/Volume").GetComponent<Slider>();
    UiRect r = UiLayout::screenRectOf(slider->gameObject());
    tap({r.min.x + r.size().x * 0.75f, r.center().y});
    EXPECT_NEAR(slider->value, 0.75f, 1e-3f);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Volume"});
}

TEST_F(PointerTest, ScriptsTapThroughTheSameChecksAsThePlayer) {
    auto* level = at("Level3").GetComponent<Button>();
    EXPECT_TRUE(level->Click());
    level->interactable = false;
    EXPECT_FALSE(level->Click());
    tap(left);
    level->interactable = true;
    at("Level3").SetActive(false);
    EXPECT_FALSE(level->Click());
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Level 3"});

    EXPECT_TRUE(ui().click(at("Pedal")));  // down, up and click, as a finger would
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Level 3", "Gas", "GasOff", "Open Dialog"}));
    EXPECT_FALSE(ui().click(*canvas));  // nothing there handles the pointer

    // Scripts reach the same steps by name, as content bindings would.
    menu->calls.clear();
    EventArg::Kind kind;
    for (const char* op : {"Press", "Release", "Click"}) findMethod(at("Pedal"), op, "", kind)(EventArg{});
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Gas", "GasOff", "Open Dialog"}));
}

namespace {
// "Back" fills the screen; "Panel" (a group) holds "Front", which fills the screen over it.
const char* kLayers = R"({"object": {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Menu"}],
  "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0.8]},
      {"type": "Button", "onClick": [{"target": "Canvas", "call": "Level", "arg": 1}]}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "CanvasGroup", "alpha": 0.5}],
     "children": [{"name": "Inner", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [{"name": "Front", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 1, 1, 0.8]},
        {"type": "Button", "onClick": [{"target": "Canvas", "call": "Level", "arg": 2}]}]}]}]}
  ]}})";

// The alpha of the last triangles drawn for `graphic`'s object (the draw list keeps order).
float drawnAlpha(UiSystem& ui, size_t element) {
    UiDrawList list;
    ui.buildDrawList(list);
    return list.vertices().at(element * 4).color.a;
}

struct GroupTest : PointerTest {
    void SetUp() override {
        UiFixture::SetUp();
        engine->registry().add<Menu>("Menu");
        canvas = make("Layers", kLayers);
        menu = canvas->GetComponent<Menu>();
        frames(1);
    }
};
}  // namespace

TEST_F(GroupTest, NestedGroupOpacitiesMultiplyIntoWhatIsDrawn) {
    EXPECT_FLOAT_EQ(drawnAlpha(ui(), 0), 0.8f);
    EXPECT_FLOAT_EQ(drawnAlpha(ui(), 1), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(at("Panel/Inner/Front")), 0.25f);
    at("Panel/Inner/Front").GetComponent<Image>()->SetAlpha(0.5f);  // a fade's alpha counts as well
    EXPECT_FLOAT_EQ(drawnAlpha(ui(), 1), 0.8f * 0.25f * 0.5f);
    at("Panel/Inner").GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(drawnAlpha(ui(), 1), 0.8f * 0.5f * 0.5f);
}

TEST_F(GroupTest, AGroupThatIsNotInteractableBlocksButDoesNotClick) {
    at("Panel").GetComponent<CanvasGroup>()->interactable = false;
    tap(left);
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_FALSE(at("Panel/Inner/Front").GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(at("Panel/Inner/Front").GetComponent<Button>()->Click());
}

TEST_F(GroupTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    tap(left);
    at("Panel").GetComponent<CanvasGroup>()->blocksRaycasts = false;
    tap(left);
    at("Panel").SetActive(false);
    tap(left);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Level 2", "Level 1", "Level 1"}));
}

// On a touch screen every finger is a pointer of its own: one holds the gas while another taps.
TEST_F(PointerTest, EachFingerPressesAndReleasesWhatItTouchedItself) {
    Input::touchDown(1, right);
    frames(1);
    Input::touchDown(2, left);
    frames(1);
    Input::touchMove(2, {330, 350});  // a finger wobbles a little while it taps
    frames(1);
    Input::touchUp(2, {330, 350});
    frames(1);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Gas", "Level 3"}));
    EXPECT_TRUE(at("Pedal").GetComponent<Button>()->pressed()) << "the other finger still holds it";

    Input::touchUp(1, right);
    frames(1);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Gas", "Level 3", "GasOff", "Open Dialog"}));
    EXPECT_TRUE(Input::touches().empty());

    // A tap quicker than a frame still presses, releases and clicks.
    menu->calls.clear();
    Input::touchDown(3, left);
    Input::touchUp(3, left);
    frames(1);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Level 3"});
}

TEST_F(PointerTest, ASliderRightToLeftHasItsLowestValueAtTheRight) {
    at("Dialog").SetActive(true);
    auto* slider = at("Dialog/Volume").GetComponent<Slider>();
    slider->direction = Slider::Direction::RightToLeft;
    UiRect r = UiLayout::screenRectOf(slider->gameObject());
    tap({r.min.x + r.size().x * 0.75f, r.center().y});
    EXPECT_NEAR(slider->value, 0.25f, 1e-3f);
    slider->setValue(std::nanf(""));
    slider->SetValueWithoutNotify(std::nanf(""));
    EXPECT_NEAR(slider->value, 0.25f, 1e-3f) << "not a number leaves it where it was";
}
