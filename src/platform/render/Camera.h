#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumField.h"
#include "platform/object/Component.h"
#include "platform/object/Ray.h"

// A view into the scene. The screen shows the enabled camera with the highest depth; among
// equals, the one switched on last. The camera looks along its object's forward axis (+Z).
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor };
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::Skybox;
    float depth = 0.0f;

    static Camera* main();
    float aspect() const;  // of the screen
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // `screen` in pixels from the bottom left.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;  // z: distance in front

    static const std::vector<Camera*>& enabledCameras();
    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    long long enableSerial_ = 0;
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static constexpr std::pair<const char*, Camera::ClearFlags> names[] = {
        {"Skybox", Camera::ClearFlags::Skybox}, {"SolidColor", Camera::ClearFlags::SolidColor}};
};
