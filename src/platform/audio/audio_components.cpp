/*
 * Gives the registry each audio component type together with the name string it is registered
 * under.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Registry.h"

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}
