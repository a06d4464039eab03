#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Collider;
class PlayableDirector;

// The drop spot: the sleigh driving in wins the mission. The countdown stops, the sleigh halts,
// Santa gets off and the victory timeline plays; when it has run its length the sleigh goes,
// the level-complete dialog and the win music come up, and 2 s of real time later the game pauses.
class DeliveryTrigger : public Component {
public:
    Ref<Object> _dropSpot;
    Ref<Object> _SantaSitting;
    Ref<Object> _SantaStanding;
    Ref<Object> BackBlackImage;
    Ref<PlayableDirector> _directorVictory;
    static inline Ref<DeliveryTrigger> Instance;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void playtimeline();
    bool armed() const { return On; }

private:
    Sequence wait();
    Sequence Stoptime();
    void hideTimeline();

    bool On = true;
};
