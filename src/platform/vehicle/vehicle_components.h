#pragma once

class ComponentRegistry;

// The vehicle package's components: the controller, its follow camera, the on-screen controls
// and the switch that shows the chosen kind of them.
void registerVehicleComponents(ComponentRegistry& registry);
