#include "platform/input/Input.h"

#include <algorithm>

#include "platform/object/Engine.h"

InputSystem& InputSystem::addTo(Engine& engine) { return engine.addSystem(std::make_unique<InputSystem>()); }

void InputSystem::endFrame() {
    pressed.fill(false);
    released.fill(false);
    mousePressed.fill(false);
    mouseReleased.fill(false);
    motion = glm::vec2(0.0f);
    scroll = 0.0f;
    std::erase_if(touches, [](const Touch& t) { return t.ended; });
    for (Touch& t : touches) {
        t.began = false;
        t.delta = glm::vec2(0.0f);
    }
}

namespace {
// An engine without input (a bare test engine) reads as nobody touching anything.
InputSystem& state() {
    static InputSystem idle;
    if (Engine::exists())
        if (InputSystem* input = Engine::current().system<InputSystem>()) return *input;
    idle = InputSystem{};
    return idle;
}

// The finger with this id that is still down; nullptr when there is none.
Touch* liveTouch(int64_t id) {
    for (Touch& t : state().touches)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

float keyAxis(Key neg1, Key neg2, Key pos1, Key pos2) {
    const InputSystem& s = state();
    float v = 0.0f;
    if (s.down[size_t(neg1)] || s.down[size_t(neg2)]) v -= 1.0f;
    if (s.down[size_t(pos1)] || s.down[size_t(pos2)]) v += 1.0f;
    return v;
}
}  // namespace

namespace Input {
bool GetKey(Key key) { return state().down[size_t(key)]; }
bool GetKeyDown(Key key) { return state().pressed[size_t(key)]; }
bool GetKeyUp(Key key) { return state().released[size_t(key)]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && state().mouse[b]; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && state().mousePressed[b]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && state().mouseReleased[b]; }
glm::vec2 mousePosition() { return state().mousePosition; }

float GetAxis(const std::string& name) {
    InputSystem& s = state();
    if (name == "Horizontal") return std::clamp(keyAxis(Key::Left, Key::A, Key::Right, Key::D) + s.stick.x, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(keyAxis(Key::Down, Key::S, Key::Up, Key::W) + s.stick.y, -1.0f, 1.0f);
    if (name == "Mouse X") return s.motion.x;
    if (name == "Mouse Y") return s.motion.y;
    if (name == "Mouse ScrollWheel") return s.scroll;
    if (name == "GamepadX") return s.stick.x;
    if (name == "GamepadY") return s.stick.y;
    return 0.0f;
}

InputSource lastSource() { return state().lastSource; }

void setKey(Key key, bool down, InputSource from) {
    InputSystem& s = state();
    auto i = size_t(key);
    if (down) s.lastSource = from;
    if (down && !s.down[i]) s.pressed[i] = true;
    if (!down && s.down[i]) s.released[i] = true;
    s.down[i] = down;
}
void setMouseButton(int b, bool down) {
    InputSystem& s = state();
    if (b < 0 || b >= 3) return;
    if (down) s.lastSource = InputSource::Pointer;
    if (down && !s.mouse[b]) s.mousePressed[b] = true;
    if (!down && s.mouse[b]) s.mouseReleased[b] = true;
    s.mouse[b] = down;
}
void setMousePosition(glm::vec2 p) { state().mousePosition = p; }
void addMouseMotion(glm::vec2 d) { state().motion += d; }
void addScroll(float d) { state().scroll += d; }
void setGamepadStick(glm::vec2 stick, bool connected) {
    InputSystem& s = state();
    s.stick = connected ? stick : glm::vec2(0.0f);
    s.gamepad = connected;
    if (glm::length(s.stick) > 0.5f) s.lastSource = InputSource::Gamepad;
}
bool gamepadConnected() { return state().gamepad; }

const std::vector<Touch>& touches() { return state().touches; }
void touchDown(int64_t id, glm::vec2 p) {
    state().lastSource = InputSource::Pointer;
    if (Touch* t = liveTouch(id)) {
        t->position = p;
        return;
    }
    state().touches.push_back({id, p, true, false});
}
void touchMove(int64_t id, glm::vec2 p) {
    if (Touch* t = liveTouch(id)) {
        t->delta += p - t->position;
        t->position = p;
    }
}
void touchUp(int64_t id, glm::vec2 p) {
    if (Touch* t = liveTouch(id)) {
        t->delta += p - t->position;
        t->position = p;
        t->ended = true;
    }
}
}  // namespace Input

namespace Screen {
int width() { return state().width; }
int height() { return state().height; }
float dpi() { return state().dpi; }
void setSize(int w, int h) {
    InputSystem& s = state();
    s.width = w;
    s.height = h;
}
void setDpi(float d) { state().dpi = d; }
}  // namespace Screen

namespace Cursor {
void setLockState(LockMode m) { state().lock = m; }
LockMode lockState() { return state().lock; }
void setVisible(bool v) { state().cursorVisible = v; }
bool visible() { return state().cursorVisible; }
}  // namespace Cursor
