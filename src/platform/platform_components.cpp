#include "platform/platform_components.h"

#include "platform/content/Registry.h"

void registerPlatformComponents(ComponentRegistry& registry) {}
