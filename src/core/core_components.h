/*
 * Declares the registration of core components, which registerGameComponents calls.
 */
#pragma once

class ComponentRegistry;

void registerCoreComponents(ComponentRegistry& registry);
