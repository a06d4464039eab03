#pragma once
#include "platform/object/Component.h"

class Text;

// What the desktop's player chooses beside the sound and controls, each under a key of its own:
// fullscreen or a window, a frame-rate cap (30 saves battery, 60, or uncapped) and the size of
// the text and buttons. Applied at creation and on every change (F11 counts as one); each button
// steps to the next choice and its label shows the one in force.
struct DisplayChoice {
    static constexpr int kMinWindowSide = 200, kMaxWindowSide = 16384;

    bool fullscreen = false;
    int frameCap = 60;          // 30, 60 or 0 (uncapped)
    int uiScalePercent = 100;   // 100, 110 or 115
    int windowWidth = 0, windowHeight = 0;  // the window as last left; 0: none remembered

    static DisplayChoice saved();  // from the store, damaged values replaced (one log line each)
    void apply() const;            // to the window and the UI
    void store() const;            // into the store: fullscreen, frame cap, UI scale
    // The window's size for the next start; sizes outside the sides' range are not kept.
    static void rememberWindow(int width, int height);
};

class DisplaySettings : public Component {
public:
    Ref<Text> WindowModeText;
    Ref<Text> FrameCapText;
    Ref<Text> UiScaleText;

    void Awake() override;
    void Update() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void ToggleFullscreen();
    void NextFrameCap();
    void NextUiScale();

private:
    void change(const DisplayChoice& next);
    void showLabels();
    DisplayChoice choice_;
};
