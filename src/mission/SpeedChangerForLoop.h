#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Collider;
class VehicleController;

// A boost zone around a loop in the track: while the sleigh is inside, its vehicle runs with the
// boost tuning; when it leaves, with the normal tuning again.
class SpeedChangerForLoop : public Component {
public:
    Ref<VehicleController> SleighController;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void fields(Fields& f) override;

private:
    Sequence fillLater();
    void refill();
    void boost();
    void normalize();

    // A boosting zone that hears no "Player" stay for a whole physics step (the sleigh was put
    // back at a checkpoint, removed, or the zone switched off) writes the normal tuning itself,
    // so that no sleigh is left boosted without a leave event.
    bool boosting_ = false;
    bool stayed_ = false;
};
