/*
 * On F5, forgets the cached content and then loads the active scene again; the order matters,
 * since the load must not find the old content.
 */
#include "app/ContentReload.h"

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"

ContentReload& ContentReload::addTo(Engine& engine) {
    return engine.addSystem(std::make_unique<ContentReload>(engine));
}

void ContentReload::beginFrame() {
    if (Input::GetKeyDown(Key::F5)) reload();
}

void ContentReload::reload() {
    int scene = engine_.activeScene();
    if (scene < 0) return;
    engine_.content().forgetAll();
    // The time scale and the audio pause are held outside the scene, so a paused game is set going
    // here.
    engine_.clock().scale = 1.0f;
    AudioListener::setPause(false);
    Log::line("content: reloading scene " + std::to_string(scene) + " from its files");
    engine_.LoadScene(scene);
}
