/*
 * Registers the rewarded-ad controller under its class name.
 */
#include "rewards/rewards_components.h"

#include "platform/object/Registry.h"
#include "rewards/AdController.h"

void registerRewardsComponents(ComponentRegistry& registry) { registry.add<AdController>("AdController"); }
