/*
 * Copies a scene's authored sky, fog and ambient values into the engine's shared RenderSettings,
 * which RenderSystem reads each frame.
 */
#include "platform/render/SceneSettings.h"

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/render/SkyMaterial.h"

// Replaces the whole state, so nothing carries over from earlier settings; edits to this
// component's copy afterwards do not reach the engine.
void SceneSettings::Awake() { gameObject().engine().state<RenderSettings>() = settings; }

void SceneSettings::fields(Fields& f) {
    auto& s = settings;
    f("skybox", s.skybox)("fog", s.fog)("fogMode", s.fogMode)("fogColor", s.fogColor)("fogDensity", s.fogDensity);
    f("fogStartDistance", s.fogStartDistance)("fogEndDistance", s.fogEndDistance)("ambientMode", s.ambientMode);
    f("ambientLight", s.ambientLight)("ambientSkyColor", s.ambientSkyColor)("ambientEquatorColor", s.ambientEquatorColor);
    f("ambientGroundColor", s.ambientGroundColor)("ambientIntensity", s.ambientIntensity)("groundLevel", s.groundLevel);
}
