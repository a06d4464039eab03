#pragma once
#include "platform/object/Component.h"

// The title over the snowy night at launch: passes to the main menu after a short moment, or
// at once when the player taps, clicks or presses a key.
class StartScreen : public Component {
public:
    float holdSeconds = 2.5f;  // real time, so a paused time scale cannot hold the title
    int mainMenuScene = 1;

    void Update() override;
    void fields(Fields& f) override;

private:
    float shownSeconds_ = 0.0f;
    bool leaving_ = false;
};
