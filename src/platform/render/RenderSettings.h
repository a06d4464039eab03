#pragma once
#include <utility>

#include <glm/glm.hpp>

#include "platform/content/EnumField.h"
#include "platform/render/SkyMaterial.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Trilight, Flat };

// The lighting of the scene as a whole: sky, fog and ambient light. It belongs to the loaded
// scene: a SceneSettings component sets it when the scene is created, and it returns to these
// defaults when the scene goes. Game code changes it at run time (a night mission, say).
struct RenderSettings {
    SkyMaterial* skybox = nullptr;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;  // linear fog
    float fogEndDistance = 300.0f;
    // Skybox: light from the sky's own colours; Trilight: sky / equator / ground colours by the
    // way a surface faces; Flat: one colour, ambientLight.
    AmbientMode ambientMode = AmbientMode::Skybox;
    glm::vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    glm::vec4 ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
    glm::vec4 ambientEquatorColor{0.11f, 0.13f, 0.13f, 1.0f};
    glm::vec4 ambientGroundColor{0.05f, 0.04f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    // The height of the level's open ground (the snowfield the road lies on): point and spot
    // lights throw their pools of light there.
    float groundLevel = 0.0f;

    // The current engine's; each engine has its own.
    static RenderSettings& get();
};

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<const char*, FogMode> names[] = {{"Linear", FogMode::Linear},
                                                                {"Exponential", FogMode::Exponential},
                                                                {"ExponentialSquared", FogMode::ExponentialSquared}};
};
template <>
struct EnumNames<AmbientMode> {
    static constexpr std::pair<const char*, AmbientMode> names[] = {
        {"Skybox", AmbientMode::Skybox}, {"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}};
};
