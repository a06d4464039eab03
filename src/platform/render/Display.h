#pragma once
#include <glm/glm.hpp>

// What the player wants of the window: fullscreen or a window, and a cap on the frame rate
// (a lower cap saves battery and keeps a laptop cool). One choice per engine: game code sets it,
// the window applies it at the start of the next frame; headless runs keep it as it was set.
namespace Display {
inline constexpr int kUncapped = 0;

bool fullscreen();
void setFullscreen(bool on);
int frameCap();            // frames per second; kUncapped: as fast as it goes, without vsync
void setFrameCap(int fps); // below 0 counts as uncapped; at most 1000
// The window's size when last it was a window (not fullscreen), in the desktop's units; (0, 0)
// without a window. The window keeps it up to date, for the game to remember.
glm::ivec2 windowSize();
}  // namespace Display

struct DisplayState {
    bool fullscreen = false;
    int frameCap = 60;
    glm::ivec2 windowSize{0};
};
