#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Collider;

// Puts Santa back on the sleigh when his standing figure walks into this trigger.
class GamePlayController : public Component {
public:
    Ref<Object> _SantaSitting;
    Ref<Object> _SantaStanding;
    Ref<Object> _MainCam;
    Ref<Object> _SleighArrows;
    Ref<Object> _SleighUi;
    Ref<Object> _SantaUi;

    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;
};
