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
    mixer_ = std::make_unique<Mixer>(rate);
    errorLogged_ = headless;  // nothing to say
    if (!headless) {
        warming_ = true;
        warmUp_ = std::thread([this, rate] { warmUp(rate); });
    }
}

// Opening the device can take a tenth of a second (the sound server, the drivers' hot-plug
// watch) and the clips longer: none of it on the main thread.
void AudioSystem::warmUp(int rate) {
    std::string error;
    auto device = AudioDevice::open(rate, error);
    {
        std::lock_guard<std::mutex> lock(deviceLock_);
        device_ = std::move(device);
        if (device_) {
            device_->start(*mixer_);
            if (suspended_) device_->setPaused(true);
        } else {
            deviceError_ = error;
        }
    }
    AudioClip::synthesiseAll();
    warming_.store(false, std::memory_order_release);
}

void AudioSystem::finishWarmUp() {
    if (warmUp_.joinable()) warmUp_.join();
}

AudioSystem::~AudioSystem() {
    finishWarmUp();
    device_.reset();
}

bool AudioSystem::hasDevice() const {
    std::lock_guard<std::mutex> lock(deviceLock_);
    return device_ != nullptr;
}

void AudioSystem::setSuspended(bool suspended) {
    std::lock_guard<std::mutex> lock(deviceLock_);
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

void AudioSystem::endFrame() {
    submitVoices();
    if (!errorLogged_ && !warmingUp()) {
        errorLogged_ = true;
        std::lock_guard<std::mutex> lock(deviceLock_);
        if (!device_) Log::line("audio: no sound device (" + deviceError_ + "); running silent");
    }
}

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
