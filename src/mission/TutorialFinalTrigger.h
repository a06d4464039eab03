#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class AudioSource;
class Collider;

// The end of the tutorial road: the sleigh arriving plays a sound and, 3 s of game time later,
// returns to the main menu with the next mission a normal one. Fires once.
class TutorialFinalTrigger : public Component {
public:
    Ref<AudioSource> AS;

    void OnTriggerEnter(Collider& other) override;
    void fields(Fields& f) override;

private:
    void Mainmenu();
};
