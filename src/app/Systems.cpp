#include "app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSetup.h"

void addSystems(Engine& engine, const WindowOptions& window) {
    // Frame order of the hooks: the window polls input first, the UI and renderer draw,
    // physics steps, and audio hands its voices over at the end of the frame.
    addRenderSystems(engine, engine.config().headless, window);
    addPhysicsSystems(engine);
    addAudioSystem(engine);
}
