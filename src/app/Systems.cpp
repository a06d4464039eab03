#include "app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"

void addSystems(Engine& engine) { addAudioSystem(engine); }
