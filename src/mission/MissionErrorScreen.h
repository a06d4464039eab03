#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Text;

// Shows why a mission cannot run (its level or sleigh failed to load), writes it to the log,
// and returns to the main menu a few seconds later.
class MissionErrorScreen : public Component {
public:
    Ref<Text> label;
    Ref<Object> backdrop;  // shown with the label, behind it
    float secondsShown = 3;

    void fields(Fields& f) override;

    // Without a screen in the scene the return to the menu happens at once.
    static void Report(const std::string& problem);

private:
    Sequence ReturnToMenu();
};
