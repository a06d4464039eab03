#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

// Turns SDL's events into the engine's Input state: keys, mouse, wheel, the fingers of a touch
// screen (each its own pointer; the mouse events SDL makes up from them are dropped) and game
// controllers, which may come and go while the game runs.
class SdlInput {
public:
    ~SdlInput();
    // `pixelScale`: drawable pixels per window coordinate; `width`, `height`: the drawable's size
    // in pixels.
    void handle(const SDL_Event& e, float pixelScale, int width, int height, bool mouseCaptured);
    void pollSticks();  // the first connected controller's left stick → Input
    void closeAll();

private:
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
};
