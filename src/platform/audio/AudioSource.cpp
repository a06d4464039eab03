/*
 * Keeps track of what a source plays: one main voice and any number of one-shots. Play and
 * PlayOneShot create playbacks, Update moves them on by real time and drops those that end, and
 * collectVoices describes what remains for the audio system. Pausing holds the playbacks in place,
 * while Stop discards them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"

namespace {
// One counter serves all sources, so each playback gets a key of its own, even when the same clip
// is played again.
uint64_t nextVoiceKey() {
    static std::atomic<uint64_t> key{1};
    return key++;
}
}  // namespace

void AudioSource::fields(Fields& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("playOnAwake", playOnAwake)("mute", mute)(
        "ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::methods(Methods& m) {
    m("Play", &AudioSource::Play)("Stop", &AudioSource::Stop)("Pause", &AudioSource::Pause)(
        "UnPause", &AudioSource::UnPause);
}

AudioSource::Playback AudioSource::start(const AudioClip* c, float volumeScale) const {
    return Playback{c, nextVoiceKey(), 0.0, volumeScale, gameObject().engine().frameCount()};
}

void AudioSource::Play() {
    paused_ = false;
    // Playing with no clip set ends the main voice but leaves the one-shots.
    if (!clip) {
        main_.reset();
        return;
    }
    main_ = start(clip, 1.0f);
}

void AudioSource::Stop() {
    main_.reset();
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

// A one-shot added while the source is paused is kept and waits for UnPause or Play.
void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    shots_.push_back(start(oneShot, volumeScale));
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !shots_.empty()); }

bool AudioSource::heldByListener() const {
    return (AudioListener::pause() || AudioListener::interrupted()) && !ignoreListenerPause;
}

float AudioSource::effectiveVolume() const {
    // Mute only silences the voices; their positions still advance.
    if (mute) return 0.0f;
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return v * AudioListener::volume();
}

float AudioSource::playbackPitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f; }

// The position counts clip samples, so dividing by the clip's rate gives seconds: 22050 at 44100
// Hz is 0.5.
float AudioSource::time() const { return main_ ? float(main_->position / main_->clip->frequency()) : 0.0f; }

const AudioClip* AudioSource::playingClip() const { return main_ ? main_->clip : nullptr; }

void AudioSource::OnEnable() {
    system_ = gameObject().engine().system<AudioSystem>();
    if (system_) system_->add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

bool AudioSource::advance(Playback& p, int64_t realUs, bool looping) const {
    // This frame's time step passed before the sound began, so counting it would skip the opening.
    if (p.startFrame == gameObject().engine().frameCount()) return true;  // started this frame
    // A clip still being synthesised in the background starts once it is there.
    if (!p.clip->ready() && system_ && system_->warmingUp()) return true;
    // sampleCount() synthesises a clip that isn't ready, so the check above must come first to
    // keep that work off this thread during warm-up.
    double length = double(p.clip->sampleCount());
    // Microseconds become clip samples: 20000 us at 44100 Hz and pitch 1 adds 882. Pitch 0 holds
    // the position still.
    p.position += double(realUs) * p.clip->frequency() * playbackPitch() / 1e6;
    if (p.position < length) return true;
    // An empty clip ends even when looping, which also keeps fmod from dividing by zero.
    if (!looping || length <= 0.0) return false;
    // The overshoot is kept so loops don't drift: position 1200 in a clip of 1000 samples goes on
    // from 200.
    p.position = std::fmod(p.position, length);
    return true;
}

void AudioSource::Update() {
    if (paused_ || heldByListener() || (system_ && system_->suspended())) return;
    // Unscaled time, so slow motion in the game doesn't slow sounds.
    int64_t dt = gameObject().engine().clock().unscaledDeltaUs;
    if (main_ && !advance(*main_, dt, loop)) main_.reset();
    std::erase_if(shots_, [&](Playback& p) { return !advance(p, dt, false); });
}

// Held voices are still listed, flagged as held, so a pause doesn't look like an end. One-shots
// share the source's gain and pitch but never loop.
void AudioSource::collectVoices(std::vector<VoiceState>& out) const {
    bool held = paused_ || heldByListener();
    float gain = effectiveVolume();
    float p = playbackPitch();
    if (main_) out.push_back({main_->key, main_->clip, gain, p, loop, held});
    for (const Playback& s : shots_) out.push_back({s.key, s.clip, gain * s.volumeScale, p, false, held});
}
