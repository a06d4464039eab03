#pragma once
// One headless engine on the shipped content for all inputs of a run, as the game builds it
// (the physics world alone costs more to make than most inputs to play), set back to an empty
// scene before each input.
#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Registry.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/base/Log.h"
#include "platform/ui/LoadingScreen.h"

inline Engine& fuzzEngine() {
    // Never destroyed: at exit it would outlive the renderers' lists, which are statics too.
    static Engine* engine = [] {
        Log::setEcho(false);
        Engine::Config config;
        config.headless = true;
        auto* e = new Engine(config);
        addCoreSystems(*e, SLEIGH_CONTENT_DIR, ":memory:");
        registerGameComponents(*e);
        addSystems(*e);
        return e;
    }();
    for (auto& root : engine->roots()) engine->Destroy(*root);
    engine->Frame(0.02);  // the objects go at the end of a frame
    engine->clock().scale = 1;
    engine->content().errorsClear();
    if (auto* input = engine->system<InputSystem>()) {  // nothing held over from the last input
        input->down = {};
        input->mouse = {};
        input->stick = {};
        input->touches.clear();
    }
    AudioListener::setPause(false);
    if (auto* loading = engine->system<LoadingScreen>()) loading->hide();
    Log::clear();
    return *engine;
}
