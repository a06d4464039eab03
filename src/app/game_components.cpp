/*
 * Fills the engine's component registry with the platform's types and then the game's, package by
 * package, and finally installs the mission's hooks.
 */
#include "app/game_components.h"

#include "core/core_components.h"
#include "dressing/dressing_components.h"
#include "menu/menu_components.h"
#include "mission/mission_components.h"
#include "mission/route_components.h"
#include "platform/object/Engine.h"
#include "platform/platform_components.h"
#include "settings/settings_components.h"
#include "rewards/rewards_components.h"

void registerGameComponents(Engine& engine) {
    ComponentRegistry& registry = engine.registry();
    registerPlatformComponents(registry);
    registerCoreComponents(registry);
    registerMenuComponents(registry);
    registerMissionComponents(registry);
    registerRouteComponents(registry);
    registerDressingComponents(registry);
    registerSettingsComponents(registry);
    registerRewardsComponents(registry);
    // Takes the engine itself, not the registry: this step attaches behaviour and adds no
    // component names here.
    installMissionHooks(engine);
}
