#include "settings/settings_components.h"

#include "platform/object/Registry.h"
#include "settings/DisplaySettings.h"
#include "settings/GameSettings.h"

void registerSettingsComponents(ComponentRegistry& registry) {
    // Before anything else in a scene wakes: the saved volume and music state are in force
    // before the first sound, the saved driving control before the driving panel shows.
    registry.add<GameSettings>("GameSettings", -1000);
    registry.add<DisplaySettings>("DisplaySettings", -1000);
}
