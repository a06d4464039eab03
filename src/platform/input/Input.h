#pragma once
#include <glm/glm.hpp>
#include <string>

// What the player is pressing this frame. The window fills it from SDL events; headless runs,
// scripts and tests set it directly. Game code only reads it.
enum class Key {
    Up, Down, Left, Right, W, A, S, D, Space, Escape, Enter, R, P, F11, F3,
    Count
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

// Writers: the window, the script player and tests.
void setKey(Key key, bool down);
void setMouseButton(int button, bool down);
void setMousePosition(glm::vec2 pixels);
void addMouseMotion(glm::vec2 delta);
void addScroll(float delta);
void setGamepadStick(glm::vec2 stick, bool connected);
bool gamepadConnected();
void endFrame();  // clears per-frame edges and motion
void reset();
}  // namespace Input

namespace Screen {
int width();
int height();
float dpi();
void setSize(int width, int height);
void setDpi(float dpi);
}  // namespace Screen

namespace Cursor {
enum class LockMode { None, Locked, Confined };
void setLockState(LockMode mode);
LockMode lockState();
void setVisible(bool visible);
bool visible();
}  // namespace Cursor
