/*
 * Starts a scene load on the current engine and shows the loading screen only if the engine
 * accepted the number. An engine without a LoadingScreen system still loads.
 */
#include "platform/services/SceneLoader.h"

#include "platform/object/Engine.h"
#include "platform/ui/LoadingScreen.h"

namespace SceneLoader {
bool LoadScene(int number) {
    Engine& engine = Engine::current();
    if (!engine.LoadScene(number)) return false;
    if (auto* screen = engine.system<LoadingScreen>()) screen->show(engine.sceneLoadProgress());
    return true;
}
float progress() { return Engine::current().sceneLoadProgress(); }
}  // namespace SceneLoader
