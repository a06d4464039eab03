#include "platform/services/SceneLoader.h"

#include "platform/object/Engine.h"
#include "platform/ui/LoadingScreen.h"

namespace SceneLoader {
bool LoadScene(int number) {
    if (!Engine::current().LoadScene(number)) return false;
    LoadingScreen::show(Engine::current().sceneLoadProgress());
    return true;
}
float progress() { return Engine::current().sceneLoadProgress(); }
}  // namespace SceneLoader
