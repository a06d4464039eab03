#pragma once
#include "platform/object/Component.h"
#include "platform/render/RenderSettings.h"

// The scene's sky, fog and ambient light, from content; applied when the scene is created,
// before any other component wakes:
//   {"type": "SceneSettings", "skybox": "Sky/Night", "fog": true, "fogMode": "Exponential",
//    "fogColor": "#2B8192", "fogDensity": 0.005, "ambientMode": "Trilight", ...}
class SceneSettings : public Component {
public:
    RenderSettings settings;

    void Awake() override;
    void fields(Fields& f) override;
};
