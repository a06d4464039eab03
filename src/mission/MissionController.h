#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Text;

// The level's countdown and the failure step. Part of the level content, so hiding the world
// (which switches the level off) ends the running countdown; every resume starts a new one.
class MissionController : public Component {
public:
    static inline Ref<MissionController> instance;
    Ref<Text> TimerText;
    float countdownTime = 60;
    bool timeOn = true;

    Ref<Object> SpawnPoint;

    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void CountDownFunction();
    void levelFailed();

private:
    Sequence CountDown();
    void StopTime();
    void show();

    bool adOn = true;
};
