#pragma once

class ComponentRegistry;

// The rewards side of the game: the rewarded-ad controller.
void registerRewardsComponents(ComponentRegistry& registry);
