#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Animator;
class Engine;
class AudioSource;
class AudioClip;

// The seated Santa: rides while a driving control is held (with one of his calls, at random),
// sits back when it is released.
class SantaController : public Component {
public:
    static inline Ref<SantaController> instance;
    Ref<Animator> _SantaAnim;
    Ref<AudioSource> AS;
    std::vector<AudioClip*> _AudioClip;

    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void Running();
    void Stopping();
};

// Hooks the vehicle's on-screen controls to the seated Santa: a press makes him ride, a release
// sit. Without a seated Santa the controls drive as before.
void LinkTouchControlsToSanta(Engine& engine);
