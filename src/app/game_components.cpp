#include "app/game_components.h"

#include "core/core_components.h"
#include "platform/platform_components.h"

void registerGameComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    registerCoreComponents(registry);
}
