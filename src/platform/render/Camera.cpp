/*
 * Keeps one shared list of the enabled cameras, picks the one to show from it, and turns a
 * camera's pose and lens into matrices, rays and screen points. OnEnable and OnDisable maintain
 * the list that main() searches. The two screen conversions go through the same view and
 * projection matrices and the same Screen size, so one undoes the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"

namespace {
std::vector<Camera*>& enabledList() {
    static std::vector<Camera*> list;
    return list;
}
// Raised before use, so the first camera gets 1; switching a camera off and on gives it a new,
// higher number.
long long g_serial = 0;
}  // namespace

const std::vector<Camera*>& Camera::enabledCameras() { return enabledList(); }

void Camera::OnEnable() {
    enableSerial_ = ++g_serial;
    enabledList().push_back(this);
}
void Camera::OnDisable() { std::erase(enabledList(), this); }

// Null when no camera is enabled. With depths 0, 1, 1 and serials 1, 2, 3 the third camera wins.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : enabledList())
        if (!best || c->depth > best->depth || (c->depth == best->depth && c->enableSerial_ > best->enableSerial_))
            best = c;
    return best;
}

float Camera::aspect() const {
    // A screen without height would divide by zero, so 16:9 stands in.
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 16.0f / 9.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // Our camera looks down +Z with +X to its right; GL's eye space looks down -Z: flip z.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    // The far plane stays at least 1% beyond the near one, since equal planes would divide by
    // zero: near 0.3 with far 0.1 gives far 0.303.
    float n = std::max(nearClipPlane, 0.001f), f = std::max(farClipPlane, n * 1.01f);
    return glm::perspective(glm::radians(fov), aspect(), n, f);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec2 ndc(2.0f * screen.x / float(std::max(Screen::width(), 1)) - 1.0f,
                  2.0f * screen.y / float(std::max(Screen::height(), 1)) - 1.0f);
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Takes the same pixel back to the world on the near (-1) and far (1) planes; dividing by w
    // undoes the perspective. The ray therefore starts on the near plane, not at the camera.
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f), farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // w is about zero for a point level with the camera, which then lands at the screen's centre.
    // Points behind come out mirrored with a negative z, so look at z before using x and y.
    glm::vec2 ndc = std::fabs(clip.w) > 1e-6f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc.x + 1) * 0.5f * float(Screen::width()), (ndc.y + 1) * 0.5f * float(Screen::height()), -eye.z};
}

void Camera::fields(Fields& f) {
    f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "backgroundColor", backgroundColor)("clearFlags", clearFlags)("depth", depth);
}
