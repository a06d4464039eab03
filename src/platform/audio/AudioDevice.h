#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Mixer;

// The sound card, through SDL2: its callback pulls frames from the mixer on SDL's audio thread.
class AudioDevice {
public:
    // nullptr (with the reason in `error`) when there is no usable device.
    static std::unique_ptr<AudioDevice> open(int wantedRate, std::string& error);
    // Frees what SDL keeps for the calling thread (its error text): a thread of ours that opened
    // a device calls it before it ends, as SDL does only for the threads it starts itself.
    static void releaseThreadState();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int rate() const { return rate_; }
    std::string driver() const;
    void start(Mixer& mixer);  // begins pulling from `mixer`, which must outlive the device
    void setPaused(bool paused);

private:
    AudioDevice() = default;
    static void callback(void* user, uint8_t* stream, int bytes);

    uint32_t id_ = 0;
    int rate_ = 0;
    int channels_ = 2;
    Mixer* mixer_ = nullptr;
};
