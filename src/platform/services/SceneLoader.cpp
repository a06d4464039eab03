#include "platform/services/SceneLoader.h"

#include "platform/object/Engine.h"

namespace SceneLoader {
bool LoadScene(int number) { return Engine::current().LoadScene(number); }
float progress() { return Engine::current().sceneLoadProgress(); }
}  // namespace SceneLoader
