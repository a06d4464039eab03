/*
 * Gives animation tests an engine they step by hand and a throwaway folder they fill with JSON.
 * make() writes an object as a template and instantiates it, so clips and controllers it refers to
 * must be written first. Faults found on the way collect in errors(), and the object is still
 * created without the faulty part.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Systems.h"
#include "platform/anim/anim_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

// A headless engine stepped at 0.02 s, with content written by the test into a folder of its own.
struct AnimTestWorld {
    // Named by process id, so test programs running side by side do not share files.
    static std::string contentFolder() {
        auto dir = std::filesystem::temp_directory_path() / ("anim-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    AnimTestWorld() {
        Log::setEcho(false);
        // The log is shared by the whole process; clearing it lets a test count only its own
        // lines.
        Log::clear();
        addCoreSystems(engine, contentFolder(), ":memory:");
        registerAnimComponents(engine.registry());
    }
    // The destructor's body runs before the members are destroyed, so the engine can still be
    // asked for its folder.
    ~AnimTestWorld() { std::filesystem::remove_all(engine.content().root()); }

    void write(const std::string& resource, const std::string& json) {
        auto file = std::filesystem::path(engine.content().root()) / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // Writes {"object": object} as a template and creates it.
    Object& make(const std::string& object) {
        // A fresh number for each object, Test/T1 then Test/T2, keeps a second one from getting
        // the first one's template.
        std::string name = "Test/T" + std::to_string(++made_);
        write(name, "{\"object\": " + object + "}");
        Object* o = engine.Instantiate(name);
        if (!o) throw std::runtime_error("could not create the test object");
        return *o;
    }
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    const std::vector<std::string>& errors() { return engine.content().errors(); }

    Engine engine;
    int made_ = 0;
};
