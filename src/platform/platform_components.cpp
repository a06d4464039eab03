/*
 * Passes one registry through the registration function of each engine area in turn, then adds the
 * one component type that it registers directly.
 */
#include "platform/platform_components.h"

#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/object/Registry.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_components.h"
#include "platform/vehicle/vehicle_components.h"

void registerPlatformComponents(ComponentRegistry& registry) {
    // A new type in one of these areas goes into that area's function and needs no change here.
    registerAudioComponents(registry);
    registerAnimComponents(registry);
    registerPhysicsComponents(registry);
    registerVehicleComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    // Wakes before the menu that listens to it.
    registry.add<DailyRewardCalendar>("DailyRewardCalendar", -60);
}
