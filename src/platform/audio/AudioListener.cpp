/*
 * Reads and writes the global volume, pause and interruption flags through state(), which finds
 * the current engine's audio system at each call.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"

ListenerState& AudioListener::state() {
    if (Engine::exists())
        if (auto* audio = Engine::current().system<AudioSystem>()) return audio->listener();
    // Shared by calls made without an audio system; its values are not carried over when one
    // appears.
    static ListenerState withoutSystem;
    return withoutSystem;
}

float AudioListener::volume() { return state().volume; }

void AudioListener::setVolume(float volume) {
    // NaN would pass through clamp, so a non-finite volume becomes 0.
    state().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool AudioListener::pause() { return state().paused; }

void AudioListener::setPause(bool paused) { state().paused = paused; }

bool AudioListener::interrupted() { return state().interrupted; }

void AudioListener::setInterrupted(bool interrupted) { state().interrupted = interrupted; }
