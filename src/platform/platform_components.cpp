#include "platform/platform_components.h"

#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/content/Registry.h"

void registerPlatformComponents(ComponentRegistry& registry) {
    registerAudioComponents(registry);
    registerAnimComponents(registry);
}
