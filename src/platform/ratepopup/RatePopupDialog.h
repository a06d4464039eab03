#pragma once

class RatePopup;

// The rate popup's star dialog on screen, from the template "UI/Rate Popup": "Box/Title",
// "Box/Message", "Box/Stars/Star 1" to "Star 5", "Box/Send Button" and "Box/Later Button". It
// mirrors the popup's state (shown, stars lit, send control) and passes the player's taps back
// to it. It lives through scene loads; without the template the popup still keeps its state.
namespace RatePopupDialog {
void show(RatePopup& popup);  // brings the dialog in line with the popup
inline constexpr const char* kTemplate = "UI/Rate Popup";
}  // namespace RatePopupDialog
