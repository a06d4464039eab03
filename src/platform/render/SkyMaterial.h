#pragma once
#include <string>

#include "platform/content/Fields.h"
#include "platform/render/Material.h"

class ContentLibrary;

// The sky drawn behind the scene: a gradient from `_GroundColor` below the horizon through
// `_HorizonColor` to `_TopColor` overhead, with a sun (or moon) disc where the main light comes
// from and, at night, stars. `_Exposure` brightens or darkens all of it (1 = as authored).
//
// Skies are shared resources by name and live as long as the engine, so a change of exposure
// stays with the sky. A sky also sets the light under it: `_LightColor` tints the main light (the
// night's turns the sun into moonlight), `_AmbientColor` the ambient light, and `_FogColor`, where
// its alpha is above 0, takes the place of the scene's fog colour. "Sky/Day" and "Sky/Night" are
// built in; content may add others in a file such as content/Sky/Dusk.json:
//   {"sky": {"_TopColor": "#1B2A50", "_HorizonColor": [0.8, 0.4, 0.3, 1], "_GroundColor": ...,
//            "_SunColor": ..., "_SunSize": 0.05, "_Stars": 0.3, "_Exposure": 1, "_LightColor": ...}}
class SkyMaterial {
public:
    explicit SkyMaterial(std::string name);

    const std::string& name() const { return name_; }
    void SetFloat(const std::string& property, float value) { props_.SetFloat(property, value); }
    float GetFloat(const std::string& property) const { return props_.GetFloat(property); }
    void SetColor(const std::string& property, const glm::vec4& c) { props_.SetColor(property, c); }
    glm::vec4 GetColor(const std::string& property) const { return props_.GetColor(property); }

    // The current engine's sky by name: built in, or from content when `library` is given;
    // nullptr when unknown.
    static SkyMaterial* find(const std::string& name, ContentLibrary* library = nullptr);

private:
    std::string name_;
    Material props_;
};

template <>
struct FieldCodec<SkyMaterial*> {
    static bool read(const ContentValue& j, SkyMaterial*& v, FieldContext& ctx, std::string& error);
};
