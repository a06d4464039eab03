#pragma once
#include <map>
#include <string>
#include <vector>

// A small immediate-mode panel for tuning controls, called from OnGUI each frame:
//
//     void IntensityControl::OnGUI() {
//         ImmediatePanel::BeginVertical(150);
//         ImmediatePanel::Label("Intensity");
//         exposure = ImmediatePanel::HorizontalSlider(exposure, 0.25f, 4.0f);
//         ImmediatePanel::EndVertical();
//     }
//
// With a window it is drawn by Dear ImGui in the top-left corner. Without one, the calls are
// recorded (and sliders return their value clamped, or a value a test has queued).
namespace ImmediatePanel {
void BeginVertical(float width);
void EndVertical();
void Label(const std::string& text);
float HorizontalSlider(float value, float min, float max);
bool Slider(const char* label, float& value, float min, float max);  // true when changed
bool Button(const std::string& label);                               // true when pressed
// A message for the player across the top of the screen, apart from the panel, with a row of
// buttons under it; returns the index of the button pressed, or -1. Its buttons count among
// the frame's buttons for queueButton.
int Notice(const std::string& text, const std::vector<std::string>& buttons);

// What the panel draws with; the window installs Dear ImGui, the default records.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void beginVertical(float width) = 0;
    virtual void endVertical() = 0;
    virtual void label(const std::string& text) = 0;
    virtual bool slider(const std::string& label, float& value, float min, float max) = 0;
    virtual bool button(const std::string& label) = 0;
    virtual int notice(const std::string& text, const std::vector<std::string>& buttons) = 0;
};
void setBackend(Backend* backend);  // nullptr: back to recording

// The recording backend.
struct Call {
    std::string kind;  // "BeginVertical", "EndVertical", "Label", "Slider", "Button", "Notice"
    std::string text;
    float value = 0, min = 0, max = 0;  // a slider's value as returned; BeginVertical: width in value
};
const std::vector<Call>& calls();  // this frame's: the UI system clears them as a frame begins
void clearCalls();
// The n-th slider of the next frame (counted from 0) returns `value` (clamped), as if the
// player had dragged it there; a queued button press works the same way.
void queueSlider(int index, float value);
void queueButton(int index);
}  // namespace ImmediatePanel
