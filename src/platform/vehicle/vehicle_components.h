#pragma once

class ComponentRegistry;

// The vehicle package's components: the controller, its follow camera and touch controls.
void registerVehicleComponents(ComponentRegistry& registry);
