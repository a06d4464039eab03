#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

// Walks the player through the driving controls in the tutorial: the first use of each control
// hides its pointer and shows the next (gas, steering, brake, reset, then all controls).
class TutorialButtonsPointer : public Component {
public:
    bool gasbool = false;
    bool steeringbool = false;
    bool brakebool = false;
    bool resetbool = false;
    bool allbool = false;
    Ref<Object> GasPointer;
    Ref<Object> SteeringPointer;
    Ref<Object> BrakePointer;
    Ref<Object> ResetPointer;
    Ref<Object> AllPointer;

    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void TouchedGas();
    void Steering();
    void Brake();
    void Resetbutton();
    void AllButton();
    void Mainmenu();

private:
    static void step(bool& done, const Ref<Object>& hide, const Ref<Object>& show);
};
