/*
 * Translates SDL events into calls on the shared Input state. handle() takes one event at a time,
 * drops mouse events made from fingers, and converts positions to drawable pixels with y growing
 * upwards. Controllers are opened when SDL announces them, kept in pads_, and closed on removal or
 * by closeAll(). Stick movement is not taken from events: pollSticks() samples it, so it has to be
 * called regularly alongside handle().
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <string>
#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace {
// Works on keycodes, which follow the keyboard layout, not on physical positions. `key` is written
// only when the result is true, so callers must check that first.
bool keyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_w: key = Key::W; return true;
        case SDLK_a: key = Key::A; return true;
        case SDLK_s: key = Key::S; return true;
        case SDLK_d: key = Key::D; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_ESCAPE: key = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Enter; return true;
        case SDLK_TAB: key = Key::Tab; return true;
        case SDLK_r: key = Key::R; return true;
        case SDLK_p: key = Key::P; return true;
        case SDLK_F5: key = Key::F5; return true;
        case SDLK_F11: key = Key::F11; return true;
        case SDLK_F3: key = Key::F3; return true;
        default: return false;
    }
}

// A gamepad's buttons as the keys they stand for: A presses, B and Back go back, Start pauses,
// Y resets, the pad moves between buttons (and steers, as the arrows do).
bool keyOfButton(Uint8 button, Key& key) {
    // Yields the same Key values as the keyboard; only the InputSource passed by handle() tells
    // the two apart.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: key = Key::Enter; return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: key = Key::Escape; return true;
        case SDL_CONTROLLER_BUTTON_START: key = Key::P; return true;
        case SDL_CONTROLLER_BUTTON_Y: key = Key::R; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; return true;
        default: return false;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3; the game reads left 0, right 1, middle 2.
int buttonOf(Uint8 sdl) { return sdl == SDL_BUTTON_LEFT ? 0 : sdl == SDL_BUTTON_RIGHT ? 1 : sdl == SDL_BUTTON_MIDDLE ? 2 : -1; }

// Maps a raw axis to -1..1 with a dead zone. What lies beyond the zone is rescaled to start at 0,
// so the value does not jump at its edge: raw 16384 is about 0.5, which becomes 0.35 / 0.85, about
// 0.41. The clamp also catches -32768, which is slightly past -1.
float stick(Sint16 raw) {
    float v = float(raw) / 32767.0f;
    const float dead = 0.15f;
    if (std::fabs(v) < dead) return 0.0f;
    return std::clamp((std::fabs(v) - dead) / (1.0f - dead), 0.0f, 1.0f) * (v < 0 ? -1.0f : 1.0f);
}
}  // namespace

SdlInput::~SdlInput() { closeAll(); }

// Emptying the map makes a second call harmless, so this can run before SDL shuts down and again
// from the destructor without closing a pad twice.
void SdlInput::closeAll() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

namespace {
// A finger, told apart from the fingers of other touch devices.
int64_t fingerId(const SDL_TouchFingerEvent& f) { return int64_t(uint64_t(f.touchId) << 32 ^ uint64_t(f.fingerId)); }

// The mouse events SDL synthesises from fingers: the fingers come as touches of their own.
bool fromTouch(const SDL_Event& e) {
    // SDL_Event is a union, so `which` may only be read from the member that fits the type.
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
        default: return false;
    }
}
}  // namespace

void SdlInput::handle(const SDL_Event& e, float scale, int width, int height, bool mouseCaptured) {
    if (fromTouch(e)) return;
    Key key;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped, so holding a key reports one press.
            if (!e.key.repeat && keyOf(e.key.keysym.sym, key)) Input::setKey(key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL counts window coordinates from the top left, while height is already in pixels:
            // with scale 2 and height 1200, y 100 becomes 1000.
            Input::setMousePosition({float(e.motion.x) * scale, float(height) - float(e.motion.y) * scale});
            // Screen-style motion: y grows upwards, like the pointer position.
            Input::addMouseMotion({float(e.motion.xrel) * scale, -float(e.motion.yrel) * scale});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Set again here so that a click lands in the right place even when no motion event
            // came before it.
            Input::setMousePosition({float(e.button.x) * scale, float(height) - float(e.button.y) * scale});
            int b = buttonOf(e.button.button);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Releases pass even while the mouse is captured; otherwise a button pressed before
            // the capture would stay down.
            if (b >= 0 && (!down || !mouseCaptured)) Input::setMouseButton(b, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (!mouseCaptured) Input::addScroll(0.1f * float(e.wheel.y));  // one notch: 0.1
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in fractions of the window, from its top left.
            glm::vec2 at(e.tfinger.x * float(width), (1.0f - e.tfinger.y) * float(height));
            int64_t id = fingerId(e.tfinger);
            // Capture blocks only new touches, so a finger already down can still move and lift.
            // Input may therefore get moves and lifts for ids it was never told went down.
            if (e.type == SDL_FINGERDOWN && !mouseCaptured) Input::touchDown(id, at);
            if (e.type == SDL_FINGERMOTION) Input::touchMove(id, at);
            if (e.type == SDL_FINGERUP) Input::touchUp(id, at);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (keyOfButton(e.cbutton.button, key))
                Input::setKey(key, e.type == SDL_CONTROLLERBUTTONDOWN, InputSource::Gamepad);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // `which` is a device index in the added event but an instance id in the removed
                // one, so the pad is stored under its instance id for the later lookup.
                int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                pads_[id] = pad;
                Log::line(std::string("Input: controller connected: ") + std::string(SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A controller that could not be opened is not in the map, and its removal is ignored.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                Log::line("Input: controller disconnected");
            }
            break;
        default: break;
    }
}

void SdlInput::pollSticks() {
    if (pads_.empty()) {
        // Without this the last pad's final stick position would linger in Input after it is
        // unplugged.
        if (Input::gamepadConnected()) Input::setGamepadStick({0, 0}, false);
        return;
    }
    // The map is ordered by instance id, so the lowest id steers; when that pad goes, the next one
    // takes over.
    SDL_GameController* pad = pads_.begin()->second;
    // Up on the stick is negative in SDL; the game's vertical axis is positive forwards.
    glm::vec2 s(stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                -stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
    Input::setGamepadStick(s, true);
}
