#include "app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSetup.h"

void addCoreSystems(Engine& engine, const std::string& contentRoot, const std::string& prefsPath) {
    InputSystem::addTo(engine);
    PrefStore& prefs = engine.addSystem(std::make_unique<PrefStore>(prefsPath));
    // Nothing the player did is lost when the game goes to the background and is never resumed.
    engine.focusChanged.connect([&prefs](bool focused) {
        if (!focused) prefs.Save();
    });
    ContentLibrary::addTo(engine, contentRoot);
}

void addSystems(Engine& engine, const WindowOptions& window) {
    // Frame order of the hooks: the window polls input first, the UI and renderer draw,
    // physics steps, and audio hands its voices over at the end of the frame.
    addRenderSystems(engine, engine.config().headless, window);
    addPhysicsSystems(engine);
    addAudioSystem(engine);
}
