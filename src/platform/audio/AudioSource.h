#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

class AudioSystem;
struct VoiceState;

// Plays clips. Its state (what plays, where, how loud) is kept here on the main thread, so that
// headless runs and tests see the same as a player hears; the audio system hands it to the mixer.
// Playback runs in real time: the time scale does not slow sounds down.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled
    bool mute = false;
    bool ignoreListenerPause = false;

    void Play();  // from the start of `clip`; a change of `clip` takes effect at the next Play
    void Stop();  // also ends one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;                // true while paused by the listener, false after Pause()
    bool isPaused() const { return paused_; }
    bool heldByListener() const;           // the listener's pause (or an interruption) holds it
    float effectiveVolume() const;         // what reaches the mixer: volume × listener volume
    float time() const;                    // seconds into the playing clip
    const AudioClip* playingClip() const;  // nullptr when nothing plays on the main voice
    size_t oneShotsPlaying() const { return shots_.size(); }

    void fields(Fields& f) override;
    void methods(Methods& m) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void collectVoices(std::vector<VoiceState>& out) const;  // for the audio system

private:
    struct Playback {
        const AudioClip* clip;
        uint64_t key;
        double position;  // in clip samples, so that whole frames of time add up exactly
        float volumeScale;
        int64_t startFrame;
    };
    bool advance(Playback& p, int64_t realUs, bool looping) const;  // false once it has ended
    Playback start(const AudioClip* c, float volumeScale) const;
    float playbackPitch() const;  // 0..3

    std::optional<Playback> main_;
    std::vector<Playback> shots_;
    bool paused_ = false;
    AudioSystem* system_ = nullptr;
};
