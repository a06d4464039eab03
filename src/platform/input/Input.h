#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/System.h"

// What the player is pressing this frame. The window fills it from SDL events; headless runs,
// scripts and tests set it directly. Game code only reads it, through the functions below.
enum class Key {
    Up, Down, Left, Right, W, A, S, D, Space, Escape, Enter, Tab, R, P, F3, F5, F11,
    Count
};

// The keys by the names content and scripts write them in.
inline constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"Up", Key::Up},         {"Down", Key::Down},   {"Left", Key::Left},   {"Right", Key::Right}, {"W", Key::W},
    {"A", Key::A},           {"S", Key::S},         {"D", Key::D},         {"Space", Key::Space}, {"Escape", Key::Escape},
    {"Enter", Key::Enter},   {"Tab", Key::Tab},     {"R", Key::R},         {"P", Key::P},         {"F3", Key::F3},
    {"F5", Key::F5},         {"F11", Key::F11}};

// Where the player's last press came from: the keyboard, a gamepad (its buttons or a firm push
// of its stick), or a pointer (the mouse's button or a finger). Hints name the controls of it.
enum class InputSource { None, Keyboard, Gamepad, Pointer };

namespace Cursor {
enum class LockMode { None, Locked, Confined };
}

// A finger on a touch screen, known by the id the device gives it while it stays down.
struct Touch {
    int64_t id = 0;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    bool began = false;        // came down this frame
    bool ended = false;        // lifted this frame; gone from the list the next
    glm::vec2 delta{0.0f};     // how far it moved this frame, in pixels
};

// The state of the player's devices in one engine: keys, pointer, fingers, gamepad, the screen's
// size and the cursor. Per-frame edges (went down, went up, motion) clear at the end of each frame.
class InputSystem : public System {
public:
    std::array<bool, size_t(Key::Count)> down{}, pressed{}, released{};
    std::array<bool, 3> mouse{}, mousePressed{}, mouseReleased{};
    glm::vec2 mousePosition{0.0f}, motion{0.0f}, stick{0.0f};
    std::vector<Touch> touches;
    float scroll = 0.0f;
    bool gamepad = false;
    InputSource lastSource = InputSource::None;
    int width = 1280, height = 720;
    float dpi = 96.0f;
    Cursor::LockMode lock = Cursor::LockMode::None;
    bool cursorVisible = true;

    static InputSystem& addTo(Engine& engine);
    void endFrame() override;
};

namespace Input {
// Keys and buttons.
bool GetKey(Key key);
bool GetKeyDown(Key key);  // went down this frame
bool GetKeyUp(Key key);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
glm::vec2 mousePosition();  // pixels, origin bottom-left as the UI expects

// "Horizontal", "Vertical" (keys and gamepad stick, -1..1), "Mouse X", "Mouse Y" (pointer motion this
// frame), "Mouse ScrollWheel"; "GamepadX"/"GamepadY" read the left stick alone.
float GetAxis(const std::string& name);

InputSource lastSource();

// Writers: the window, the script player and tests. A gamepad's buttons come as keys `from` it.
void setKey(Key key, bool down, InputSource from = InputSource::Keyboard);
void setMouseButton(int button, bool down);
void setMousePosition(glm::vec2 pixels);
void addMouseMotion(glm::vec2 delta);
void addScroll(float delta);
void setGamepadStick(glm::vec2 stick, bool connected);
bool gamepadConnected();

// Fingers on a touch screen, each a pointer of its own, in the order they came down.
const std::vector<Touch>& touches();
void touchDown(int64_t id, glm::vec2 pixels);
void touchMove(int64_t id, glm::vec2 pixels);
void touchUp(int64_t id, glm::vec2 pixels);
}  // namespace Input

namespace Screen {
int width();
int height();
float dpi();
void setSize(int width, int height);
void setDpi(float dpi);
}  // namespace Screen

namespace Cursor {
void setLockState(LockMode mode);
LockMode lockState();
void setVisible(bool visible);
bool visible();
}  // namespace Cursor
