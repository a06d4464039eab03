#pragma once

class ComponentRegistry;

// AudioSource and AudioListener.
void registerAudioComponents(ComponentRegistry& registry);
