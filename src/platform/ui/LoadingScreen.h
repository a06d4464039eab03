#pragma once
#include <glm/glm.hpp>

class UiDrawList;

// The screen shown while a scene loads: a title and a progress bar over the whole window.
// Scene loading code shows it with its progress; the renderer draws it over everything.
namespace LoadingScreen {
void show(float progress);  // 0..1
void hide();
bool visible();
float progress();
void draw(UiDrawList& list, glm::vec2 screenSize);
}  // namespace LoadingScreen
