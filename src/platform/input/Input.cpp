#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace {
struct State {
    std::array<bool, size_t(Key::Count)> down{}, pressed{}, released{};
    std::array<bool, 3> mouse{}, mousePressed{}, mouseReleased{};
    glm::vec2 mouse_pos{0.0f}, motion{0.0f}, stick{0.0f};
    float scroll = 0.0f;
    bool gamepad = false;
    int width = 1280, height = 720;
    float dpi = 96.0f;
    Cursor::LockMode lock = Cursor::LockMode::None;
    bool cursorVisible = true;
};
State s;

float keyAxis(Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0.0f;
    if (s.down[size_t(neg1)] || s.down[size_t(neg2)]) v -= 1.0f;
    if (s.down[size_t(pos1)] || s.down[size_t(pos2)]) v += 1.0f;
    return v;
}
}  // namespace

namespace Input {
bool GetKey(Key key) { return s.down[size_t(key)]; }
bool GetKeyDown(Key key) { return s.pressed[size_t(key)]; }
bool GetKeyUp(Key key) { return s.released[size_t(key)]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && s.mouse[b]; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && s.mousePressed[b]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && s.mouseReleased[b]; }
glm::vec2 mousePosition() { return s.mouse_pos; }

float GetAxis(const std::string& name) {
    if (name == "Horizontal") return std::clamp(keyAxis(Key::Left, Key::A, Key::Right, Key::D) + s.stick.x, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(keyAxis(Key::Down, Key::S, Key::Up, Key::W) + s.stick.y, -1.0f, 1.0f);
    if (name == "Mouse X") return s.motion.x;
    if (name == "Mouse Y") return s.motion.y;
    if (name == "Mouse ScrollWheel") return s.scroll;
    if (name == "GamepadX") return s.stick.x;
    if (name == "GamepadY") return s.stick.y;
    return 0.0f;
}

void setKey(Key key, bool down) {
    auto i = size_t(key);
    if (down && !s.down[i]) s.pressed[i] = true;
    if (!down && s.down[i]) s.released[i] = true;
    s.down[i] = down;
}
void setMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    if (down && !s.mouse[b]) s.mousePressed[b] = true;
    if (!down && s.mouse[b]) s.mouseReleased[b] = true;
    s.mouse[b] = down;
}
void setMousePosition(glm::vec2 p) { s.mouse_pos = p; }
void addMouseMotion(glm::vec2 d) { s.motion += d; }
void addScroll(float d) { s.scroll += d; }
void setGamepadStick(glm::vec2 stick, bool connected) {
    s.stick = connected ? stick : glm::vec2(0.0f);
    s.gamepad = connected;
}
bool gamepadConnected() { return s.gamepad; }
void endFrame() {
    s.pressed.fill(false);
    s.released.fill(false);
    s.mousePressed.fill(false);
    s.mouseReleased.fill(false);
    s.motion = glm::vec2(0.0f);
    s.scroll = 0.0f;
}
void reset() {
    int w = s.width, h = s.height;
    float dpi = s.dpi;
    s = State{};
    s.width = w;
    s.height = h;
    s.dpi = dpi;
}
}  // namespace Input

namespace Screen {
int width() { return s.width; }
int height() { return s.height; }
float dpi() { return s.dpi; }
void setSize(int w, int h) {
    s.width = w;
    s.height = h;
}
void setDpi(float d) { s.dpi = d; }
}  // namespace Screen

namespace Cursor {
void setLockState(LockMode m) { s.lock = m; }
LockMode lockState() { return s.lock; }
void setVisible(bool v) { s.cursorVisible = v; }
bool visible() { return s.cursorVisible; }
}  // namespace Cursor
