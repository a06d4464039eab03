/*
 * Registers LoadingScene under the name that content uses for it.
 */
#include "core/core_components.h"

#include "core/LoadingScene.h"
#include "platform/object/Registry.h"

void registerCoreComponents(ComponentRegistry& registry) { registry.add<LoadingScene>("LoadingScene"); }
