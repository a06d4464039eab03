/*
 * Connects SDL's audio output to the mixer. open() prepares a paused stereo float device, start()
 * gives it a mixer and lets it run, and from then on SDL's audio thread calls back for each
 * buffer. The mixer pointer is shared with that thread, so it changes only under the device lock.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/audio/Mixer.h"

std::unique_ptr<AudioDevice> AudioDevice::open(int wantedRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = wantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms at 44.1 kHz
    want.callback = &AudioDevice::callback;
    // The callback finds its object through this address, which stays the same when the unique_ptr
    // is moved.
    want.userdata = device.get();
    // No allowed changes: SDL converts to whatever the hardware wants.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->rate_ = have.freq;
    device->channels_ = have.channels;
    return device;
}

AudioDevice::~AudioDevice() {
    // Closing stops the callback, so it can't use this object once it is gone.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::releaseThreadState() { SDL_TLSCleanup(); }

std::string AudioDevice::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void AudioDevice::start(Mixer& mixer) {
    // The lock keeps the callback from running while the pointer changes. Unpausing comes after,
    // so the first buffer already finds the mixer.
    SDL_LockAudioDevice(id_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::setPaused(bool paused) { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

void AudioDevice::callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(user);
    // A frame is one sample per channel: 4096 bytes of stereo floats make 512 frames.
    int frames = bytes / int(sizeof(float) * self->channels_);
    if (!self->mixer_) {
        // SDL expects the callback to fill the whole buffer, and all-zero bytes are silent floats.
        std::memset(stream, 0, size_t(bytes));
        return;
    }
    self->mixer_->render(reinterpret_cast<float*>(stream), frames, self->channels_);
}
