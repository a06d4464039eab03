#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

// Turns SDL's events into the engine's Input state: keys, mouse (as the touch pointer), wheel
// and game controllers, which may come and go while the game runs.
class SdlInput {
public:
    ~SdlInput();
    // `pixelScale`: drawable pixels per window coordinate; `height`: drawable height in pixels.
    void handle(const SDL_Event& e, float pixelScale, int height, bool mouseCaptured);
    void pollSticks();  // the first connected controller's left stick → Input
    void closeAll();

private:
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
};
