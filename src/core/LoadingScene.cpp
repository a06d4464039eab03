/*
 * Loads a scene from a coroutine that looks at the load once a frame until it is done, holding
 * activation back until progress reads 0.9.
 */
#include "core/LoadingScene.h"

#include "platform/base/Log.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"

// The name is taken by value so that the coroutine owns it across its waits; a reference could
// dangle.
Sequence LoadingScene::AsynchronousLoad(std::string sceneName) {
    co_await NextFrame();
    auto load = gameObject().engine().LoadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (load->progress == 0.9f) {
            load->allowSceneActivation = true;
            Log::line("Press a key to start");
        }
        co_await NextFrame();
    }
}

void LoadingScene::methods(Methods& m) { m("Load", &LoadingScene::Load); }
