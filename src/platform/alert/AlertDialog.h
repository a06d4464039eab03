#pragma once
#include <cstddef>
#include <string>

// A native-style alert: a title, a message and one OK button, drawn over everything, a
// full-screen ad included. alert() returns at once and never waits for the player; alerts asked
// for while one is up wait their turn, in order. Each alert also goes to the debug log as one
// line when it comes up, its texts quoted as they are:
//
//   Alert: " Ad skipped" "No gift is rewarded. Please Watch complete ad"
//
// Its look is the template "UI/Alert" (a canvas with "Box/Title", "Box/Message" and
// "Box/OK Button"); it lives through scene loads. Without the template alerts reach the log only.
namespace AlertDialog {

void alert(const std::string& title, const std::string& message);

bool showing();
std::string title();    // of the alert up now; "" when none
std::string message();
size_t waiting();       // alerts queued behind it
void dismiss();         // what the OK button does: the next alert, if any, comes up

inline constexpr const char* kTemplate = "UI/Alert";

}  // namespace AlertDialog
