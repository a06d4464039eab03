#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Collider;
class PlayableDirector;

// A drop spot that brings its own cinematic camera, panel, children and gift, and leaves the
// rest of the scene as it is; the game pauses 1 s of game time after the dialog comes up.
class DeliveryTriggerNew : public Component {
public:
    Ref<Object> _dropSpot;
    Ref<Object> _gameCompleted;
    Ref<Object> _SantaSitting;
    Ref<Object> _SantaStanding;
    Ref<Object> _SleighUi;
    Ref<Object> _Gift;
    Ref<Object> SleighCAM;
    Ref<Object> CineMAINcam;
    Ref<Object> _Kids;
    Ref<Object> BackBlackImage;
    Ref<PlayableDirector> _directorVictory;
    static inline Ref<DeliveryTriggerNew> Instance;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void playtimeline();

private:
    Sequence wait();
    void StopTime();

    bool On = true;
};
