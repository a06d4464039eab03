#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

// Walks the player through the driving controls in the tutorial: the first use of each control
// hides its pointer and shows the next (gas, steering, brake, reset, then all controls). The
// on-screen controls call the steps; the keys and a gamepad's stick take them as well, as the
// vehicle reads them (Up or W for the gas, Left/Right or A/D to steer, Down or S to brake).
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

    void Update() override;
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
