#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/Mixer.h"
#include "platform/object/System.h"

class AudioDevice;
class AudioSource;
class Engine;

// Sound output. Windowed, from the end of the first frame a worker thread opens the sound card
// (running silent, with one log line, when there is none) and then synthesises the clips, so that
// neither holds up the first frames; a sound asked for before its clip is ready starts when it is. Headless, nothing is opened, clips
// are made when first needed, and the sources' own state is the record of what plays. At the end
// of each frame it hands the voices of every enabled source to the mixer.
class AudioSystem : public System {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    ListenerState& listener() { return listener_; }
    bool hasDevice() const;
    // True while the worker is still opening the device or synthesising clips.
    bool warmingUp() const { return warming_.load(std::memory_order_acquire); }
    // Starts the worker if it has not started, and waits for it (tests).
    void finishWarmUp();
    Mixer& mixer() { return *mixer_; }

    // The app went to the background (window focus lost) or came back: the device and every
    // source hold still, apart from the game's own listener pause.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void endFrame() override;

    // The names of the clips handed to the mixer to be heard (not held by a pause, not at zero
    // volume) since the last call: what a player would have heard, for scripted checks.
    std::vector<std::string> takeClipsHeard();

    // Pulls frames from the mixer as the device would (headless tests, benchmarks).
    std::vector<float> renderOffline(int frames, int channels = 1);

private:
    void submitVoices();

    ListenerState listener_;
    std::vector<AudioSource*> sources_;
    std::vector<VoiceState> voices_;
    std::set<std::string> heard_;
    std::unique_ptr<Mixer> mixer_;
    void startWarmUp();
    void warmUp(int rate);

    std::unique_ptr<AudioDevice> device_;  // after the mixer: closed (callback stopped) first
    mutable std::mutex deviceLock_;        // the worker opens the device
    std::string deviceError_;              // logged on the main thread once the worker is done
    bool errorLogged_ = false;
    std::atomic<bool> warming_{false};
    std::thread warmUp_;
    bool suspended_ = false;
};

// Adds the audio system that suits the engine's configuration (headless or not).
AudioSystem& addAudioSystem(Engine& engine);
