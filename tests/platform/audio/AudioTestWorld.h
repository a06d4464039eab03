#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Systems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/audio_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

// A headless engine with the audio system, stepped at 0.02 s; content in a folder of its own.
struct AudioTestWorld {
    static std::string contentFolder() {
        auto dir = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    // A headless engine with the core systems, content in a folder of its own.
    static void setUp(Engine& engine) {
        addCoreSystems(engine, contentFolder(), ":memory:");
        registerAudioComponents(engine.registry());
    }

    AudioTestWorld() : audio((setUp(engine), addAudioSystem(engine))) {
        Log::setEcho(false);
        Log::clear();
    }
    ~AudioTestWorld() { std::filesystem::remove_all(engine.content().root()); }

    void write(const std::string& resource, const std::string& json) {
        auto file = std::filesystem::path(engine.content().root()) / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    Engine engine;
    AudioSystem& audio;
};
