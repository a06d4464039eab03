/*
 * Runs the game's sound output around a mixer. Sources register while enabled, and endFrame()
 * gathers their voices, submits them and, at the end of the first windowed frame, starts a worker.
 * The worker opens the device, then synthesises the clips, and clears `warming_` as its last act.
 * `deviceLock_` guards the device and the suspended flag, which both the worker and the main
 * thread use.
 */
#include "platform/audio/AudioSystem.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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
    warming_ = !headless;     // from the end of the first frame on
}

// Opening the device can take a tenth of a second (the sound server, the drivers' hot-plug
// watch) and the clips longer: none of it on the main thread.
void AudioSystem::warmUp(int rate) {
    // Behind the frames: the main thread and the renderer's threads go first.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
    std::string error;
    // Opened outside the lock, so hasDevice() and setSuspended() don't wait for a slow sound
    // server.
    auto device = AudioDevice::open(rate, error);
    {
        std::lock_guard<std::mutex> lock(deviceLock_);
        device_ = std::move(device);
        if (device_) {
            device_->start(*mixer_);
            // The app may have lost focus before there was a device to pause; the flag set then is
            // applied here under the same lock.
            if (suspended_) device_->setPaused(true);
        } else {
            deviceError_ = error;
        }
    }
    // Comes after open(), whose error text has already been copied into `error`.
    AudioDevice::releaseThreadState();
    AudioClip::synthesiseAll();
    // Last, since a false value tells the main thread that the device result and every clip are
    // there.
    warming_.store(false, std::memory_order_release);
}

void AudioSystem::startWarmUp() {
    // Headless, `warming_` is false from the start, so no worker runs. While one runs, or has
    // ended without being joined, joinable() prevents a second.
    if (!warming_ || warmUp_.joinable()) return;
    warmUp_ = std::thread([this] { warmUp(mixer_->outputRate()); });
}

void AudioSystem::finishWarmUp() {
    startWarmUp();
    if (warmUp_.joinable()) warmUp_.join();
}

// The worker uses the mixer and the device, so it is joined before either goes; destroying a
// joinable std::thread would end the program. The device is then closed while its mixer still
// exists.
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
    // Adding a source twice has no effect, so its voices aren't submitted twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::submitVoices() {
    // Rebuilt every frame, so a voice that ended or a source that was removed drops out by itself.
    voices_.clear();
    for (AudioSource* s : sources_) s->collectVoices(voices_);
    for (const VoiceState& v : voices_)
        if (!v.paused && v.gain > 0.0f && v.clip) heard_.insert(v.clip->name());
    mixer_->submit(voices_);
}

// The set makes the names unique and sorted: a clip heard over sixty frames is listed once.
std::vector<std::string> AudioSystem::takeClipsHeard() {
    std::vector<std::string> names(heard_.begin(), heard_.end());
    heard_.clear();
    return names;
}

void AudioSystem::endFrame() {
    submitVoices();
    startWarmUp();
    // Waits for the worker to finish, because before that a missing device may only mean it is
    // still opening.
    if (!errorLogged_ && !warmingUp()) {
        errorLogged_ = true;
        std::lock_guard<std::mutex> lock(deviceLock_);
        if (!device_) Log::line("audio: no sound device (" + deviceError_ + "); running silent");
    }
}

std::vector<float> AudioSystem::renderOffline(int frames, int channels) {
    // Holds frames times channels samples, interleaved by frame: 100 stereo frames make 200
    // floats.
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
