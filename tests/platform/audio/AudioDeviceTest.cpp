#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioTestWorld.h"
#include "platform/audio/AudioSource.h"

// The whole path to the sound card: SDL's "disk" driver writes what the device would play to a
// file, in the format the device was opened with (float stereo).
TEST(AudioDevice, TheSoundCardPlaysWhatTheSourcesPlay) {
    auto file = std::filesystem::temp_directory_path() / ("sleigh-disk-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // write as fast as the test runs, not in real time
    static const AudioClip steady("steady", 44100, std::vector<float>(44100, 0.5f));
    {
        Engine::Config cfg;
        cfg.headless = false;
        Engine engine(cfg);
        Log::setEcho(false);
        AudioTestWorld::setUp(engine);
        AudioSystem& audio = addAudioSystem(engine);
        audio.finishWarmUp();  // the device opens off the main thread
        ASSERT_TRUE(audio.hasDevice()) << (Log::lines().empty() ? "" : Log::lines().back());
        auto* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
        source->clip = const_cast<AudioClip*>(&steady);
        source->volume = 0.5f;
        source->loop = true;
        source->Play();
        engine.Frame(0.02);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.mixer().activeVoices() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Let the device write a few buffers of the sound before it closes.
        auto written = [&] {
            std::error_code ec;
            auto size = std::filesystem::file_size(file, ec);
            return ec ? 0 : size;
        };
        const auto enough = written() + 4 * 1024 * 2 * sizeof(float);
        while (written() < enough && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::filesystem::remove_all(engine.content().root());
    }
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::filesystem::remove(file);
    std::vector<float> frames(bytes.size() / sizeof(float));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));

    // Silence until the first hand-over, then the clip at half volume on both channels.
    auto first = std::find_if(frames.begin(), frames.end(), [](float v) { return v != 0.0f; });
    ASSERT_NE(first, frames.end()) << "the device wrote only silence";
    EXPECT_EQ((first - frames.begin()) % 2, 0) << "the sound starts on a left-channel sample";
    ASSERT_GE(frames.end() - first, 1024);
    for (auto it = first; it != first + 1024; ++it) ASSERT_FLOAT_EQ(*it, 0.25f) << "sample " << (it - frames.begin());
}

TEST(AudioDevice, WithoutASoundCardTheGameRunsSilentAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::Config cfg;
    cfg.headless = false;
    Engine engine(cfg);
    Log::setEcho(false);
    Log::clear();
    AudioTestWorld::setUp(engine);
    AudioSystem& audio = addAudioSystem(engine);
    audio.finishWarmUp();  // the device is tried off the main thread...
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(Log::lines().empty());
    engine.Frame(0.02);  // ...and the main thread says so at the end of the next frame
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].rfind("audio: no sound device (", 0), 0u) << Log::lines()[0];
    EXPECT_NE(Log::lines()[0].find("); running silent"), std::string::npos);

    auto* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = AudioClip::Find("Gift");
    source->Play();
    for (int i = 0; i < 10; ++i) engine.Frame(0.02);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Log::lines().size(), 1u);
    std::filesystem::remove_all(engine.content().root());
}
