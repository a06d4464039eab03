#include "app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefNotice.h"
#include "platform/render/RenderSetup.h"

void addSystems(Engine& engine, const WindowOptions& window) {
    // Frame order of the hooks: the window polls input first, the UI and renderer draw (the
    // saved-game notice among them), physics steps, and audio hands its voices over at the end.
    addRenderSystems(engine, engine.config().headless, window);
    engine.addSystem(std::make_unique<PrefNotice>(engine.prefs()));
    addPhysicsSystems(engine);
    addAudioSystem(engine);
}
