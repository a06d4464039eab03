#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Collider;

// On every sleigh: picks up the gifts it drives through and records the checkpoints it passes
// (the place the reset button puts it back), each of which reveals the next route arrow.
class SleighSettings : public Component {
public:
    Ref<Object> SantaSitting;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;

private:
    static void passCheckPoint(Object& checkPoint);
};
