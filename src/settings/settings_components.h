#pragma once

class ComponentRegistry;

// The settings panel and the desktop's display settings.
void registerSettingsComponents(ComponentRegistry& registry);
