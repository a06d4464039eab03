#pragma once

// Loads a scene by build number behind the loading screen. A number the game does not have is
// reported in the log and loads nothing. Callers reset the time scale and audio pause themselves.
namespace SceneLoader {
bool LoadScene(int number);
// Progress of the load in hand (0..1) for the loading screen; 1 when idle.
float progress();
}  // namespace SceneLoader
