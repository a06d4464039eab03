#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumField.h"
#include "platform/object/Component.h"

// A light. The brightest enabled directional light is the sun (it shines along the object's
// forward axis); the point and spot lights nearest the camera light the meshes around them.
class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;  // "lightType" in content ("type" names the component)
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, the cone's full width

    static const std::vector<Light*>& enabledLights();
    void OnEnable() override;
    void OnDisable() override;
    void fields(Fields& f) override;
};

template <>
struct EnumNames<Light::Type> {
    static constexpr std::pair<const char*, Light::Type> names[] = {
        {"Directional", Light::Type::Directional}, {"Point", Light::Type::Point}, {"Spot", Light::Type::Spot}};
};
