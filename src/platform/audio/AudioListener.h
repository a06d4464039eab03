#pragma once
#include "platform/object/Component.h"

// The global listener state: master volume and pause, kept by the audio system (so a new engine
// starts fresh), or here while no audio system runs.
struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
    bool interrupted = false;
};

// The ears of the scene. Volume and pause are global, as game code expects:
// `AudioListener::setVolume(0.9f)`, `AudioListener::setPause(true)`.
// Pausing holds every source where it is (except those with ignoreListenerPause); sources keep
// counting as playing and go on from the same place when the pause ends.
// An interruption (a full-screen video over the game) holds the same sources in the same way,
// apart from the game's own pause, which it neither reads nor changes.
class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1
    static bool pause();
    static void setPause(bool paused);
    static bool interrupted();
    static void setInterrupted(bool interrupted);

    static ListenerState& state();
};
