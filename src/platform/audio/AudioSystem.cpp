#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"

AudioSystem::AudioSystem(bool headless) {
    int rate = gameSoundRate();
    if (!headless) {
        std::string error;
        device_ = AudioDevice::open(rate, error);
        if (device_)
            rate = device_->rate();
        else
            Log::line("audio: no sound device (" + error + "); running silent");
    }
    mixer_ = std::make_unique<Mixer>(rate);
    if (device_) {
        warmUp_ = std::thread([] { AudioClip::synthesiseAll(); });
        device_->start(*mixer_);
    }
}

AudioSystem::~AudioSystem() {
    device_.reset();
    if (warmUp_.joinable()) warmUp_.join();
}

void AudioSystem::setSuspended(bool suspended) {
    suspended_ = suspended;
    if (device_) device_->setPaused(suspended);
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::submitVoices() {
    voices_.clear();
    for (AudioSource* s : sources_) s->collectVoices(voices_);
    for (const VoiceState& v : voices_)
        if (!v.paused && v.gain > 0.0f && v.clip) heard_.insert(v.clip->name());
    mixer_->submit(voices_);
}

std::vector<std::string> AudioSystem::takeClipsHeard() {
    std::vector<std::string> names(heard_.begin(), heard_.end());
    heard_.clear();
    return names;
}

void AudioSystem::endFrame() { submitVoices(); }

std::vector<float> AudioSystem::renderOffline(int frames, int channels) {
    std::vector<float> out(size_t(frames) * size_t(channels));
    mixer_->render(out.data(), frames, channels);
    return out;
}

AudioSystem& addAudioSystem(Engine& engine) {
    AudioSystem& audio = engine.addSystem(std::make_unique<AudioSystem>(engine.config().headless));
    // Like a phone app sent to the background: sound holds still.
    engine.focusChanged.connect([&audio](bool focused) { audio.setSuspended(!focused); });
    return audio;
}
