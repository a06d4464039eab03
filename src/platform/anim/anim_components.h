#pragma once

class ComponentRegistry;

// Animator, Animation (the legacy clip player) and PlayableDirector.
void registerAnimComponents(ComponentRegistry& registry);
