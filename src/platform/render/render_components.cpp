/*
 * Adds the rendering components to the registry, each under a text name. Two of them carry an
 * explicit order number, far below and far above zero, to put them before and after the rest.
 */
#include "platform/render/render_components.h"

#include "platform/object/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<SceneSettings>("SceneSettings", -10000);  // before anything that changes the sky
    registry.add<Camera>("Camera");
    registry.add<VirtualCamera>("VirtualCamera");
    // Virtual camera poses are computed from their targets' transforms; read before those have
    // moved, they would leave the camera a frame behind.
    registry.add<CameraBrain>("CameraBrain", 10000);  // after everything that moves what it follows
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Light>("Light");
    registry.add<ParticleSystem>("ParticleSystem");
}
