#include "menu/StartScreen.h"

#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/services/SceneLoader.h"

namespace {
bool anyPress() {
    return Input::GetMouseButtonDown(0) || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) ||
           Input::GetKeyDown(Key::Escape);
}
}  // namespace

void StartScreen::Update() {
    if (leaving_) return;
    shownSeconds_ += Time::unscaledDeltaTime();
    if (shownSeconds_ < holdSeconds && !anyPress()) return;
    leaving_ = true;  // once: a scene the build lacks is logged by the loader, not retried
    SceneLoader::LoadScene(mainMenuScene);
}

void StartScreen::fields(Fields& f) { f("holdSeconds", holdSeconds)("mainMenuScene", mainMenuScene); }
