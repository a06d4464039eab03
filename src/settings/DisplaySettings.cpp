/*
 * Keeps the current choice in memory and runs changes through one path: take the new choice, apply
 * it to the display and UI, store it and refresh the labels. Creation reads the saved choice,
 * applies it and shows it without calling store. Each button alters one field of a copy. The
 * window's size is saved by a separate call, and neither apply nor store touches it.
 */
#include "settings/DisplaySettings.h"

#include <algorithm>
#include <array>

#include "core/PrefKeys.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/render/Display.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScale.h"
#include "settings/StoredSettings.h"

namespace {
constexpr std::array kFrameCaps = {60, 30, Display::kUncapped};  // the order the button steps through
constexpr std::array kUiScales = {100, 110, 115};

// Steps to the next entry and wraps round: 100, 110, 115, then 100 again. A value not in the list
// also leads to the first entry.
template <size_t N>
int after(const std::array<int, N>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() || it + 1 == list.end() ? list.front() : *(it + 1);
}

std::string frameCapLabel(int fps) {
    if (fps == Display::kUncapped) return "UNCAPPED";
    return std::to_string(fps) + (fps == 30 ? " FPS (SAVER)" : " FPS");
}
}  // namespace

DisplayChoice DisplayChoice::saved() {
    DisplayChoice c;
    c.fullscreen = StoredSettings::choice(PrefKeys::DisplayFullscreen, {0, 1}) == 1;
    c.frameCap = StoredSettings::choice(PrefKeys::DisplayFrameCap, {30, 60, Display::kUncapped});
    // These values repeat kUiScales, as the line above repeats kFrameCaps. A step added to the
    // button's list must be added here too, or it is not among the values accepted at the next
    // start.
    c.uiScalePercent = StoredSettings::choice(PrefKeys::DisplayUiScale, {100, 110, 115});
    c.windowWidth = StoredSettings::whole(PrefKeys::DisplayWindowWidth, kMinWindowSide, kMaxWindowSide);
    c.windowHeight = StoredSettings::whole(PrefKeys::DisplayWindowHeight, kMinWindowSide, kMaxWindowSide);
    // A size needs both sides: 1280 by 0 becomes 0 by 0, meaning none remembered.
    if (c.windowWidth == 0 || c.windowHeight == 0) c.windowWidth = c.windowHeight = 0;
    return c;
}

void DisplayChoice::store() const {
    Prefs::Set(PrefKeys::DisplayFullscreen, fullscreen ? 1 : 0);
    Prefs::Set(PrefKeys::DisplayFrameCap, frameCap);
    Prefs::Set(PrefKeys::DisplayUiScale, uiScalePercent);
}

void DisplayChoice::rememberWindow(int width, int height) {
    // One side out of range rejects the pair, so 1280 by 150 leaves the earlier size in place.
    if (width < kMinWindowSide || height < kMinWindowSide || width > kMaxWindowSide || height > kMaxWindowSide) return;
    Prefs::Set(PrefKeys::DisplayWindowWidth, width);
    Prefs::Set(PrefKeys::DisplayWindowHeight, height);
}

void DisplayChoice::apply() const {
    Display::setFullscreen(fullscreen);
    Display::setFrameCap(frameCap);
    // The percentage becomes a factor: 110 gives 1.1.
    UiScale::set(float(uiScalePercent) / 100.0f);
}

void DisplaySettings::fields(Fields& f) {
    f("WindowModeText", WindowModeText)("FrameCapText", FrameCapText)("UiScaleText", UiScaleText);
}

void DisplaySettings::methods(Methods& m) {
    m("ToggleFullscreen", &DisplaySettings::ToggleFullscreen)("NextFrameCap", &DisplaySettings::NextFrameCap)(
        "NextUiScale", &DisplaySettings::NextUiScale);
}

void DisplaySettings::Awake() {
    choice_ = DisplayChoice::saved();
    choice_.apply();
    showLabels();
}

// F11 switches the window too: the choice follows it, as if the button had been pressed.
void DisplaySettings::Update() {
    // change() copies the window's state into the choice, so the next update finds them equal and
    // stops here.
    if (Display::fullscreen() == choice_.fullscreen) return;
    DisplayChoice next = choice_;
    next.fullscreen = Display::fullscreen();
    change(next);
}

void DisplaySettings::showLabels() {
    // Each label is optional; a panel without one still changes the setting.
    if (WindowModeText) WindowModeText->text = choice_.fullscreen ? "FULLSCREEN" : "WINDOW";
    if (FrameCapText) FrameCapText->text = frameCapLabel(choice_.frameCap);
    if (UiScaleText) UiScaleText->text = "UI " + std::to_string(choice_.uiScalePercent) + "%";
}

// The whole choice is applied and stored again, even when one field differs.
void DisplaySettings::change(const DisplayChoice& next) {
    choice_ = next;
    choice_.apply();
    choice_.store();
    showLabels();
}

void DisplaySettings::ToggleFullscreen() {
    DisplayChoice next = choice_;
    next.fullscreen = !choice_.fullscreen;
    change(next);
}

void DisplaySettings::NextFrameCap() {
    DisplayChoice next = choice_;
    // From 60 the button goes to 30, then uncapped, then back to 60.
    next.frameCap = after(kFrameCaps, choice_.frameCap);
    change(next);
}

void DisplaySettings::NextUiScale() {
    DisplayChoice next = choice_;
    next.uiScalePercent = after(kUiScales, choice_.uiScalePercent);
    change(next);
}
