#pragma once
#include <functional>
#include <vector>

#include "platform/base/Signal.h"
#include "platform/vehicle/VehicleControlSettings.h"

class Engine;
class VehicleController;
class VehicleTouchControl;

// The vehicle package's state in one engine: the kind of on-screen control chosen, the controls
// switched on now, and the places where the game joins in.
struct VehiclePackage {
    MobileControl mobileControl = MobileControl::TouchButtons;
    std::vector<VehicleTouchControl*> activeControls;

    // A vehicle has done its first-frame work.
    Signal<VehicleController&> vehicleStarted;
    // A control was pressed (told after its flag is set) or released (before the flag clears).
    Signal<VehicleTouchControl&, bool> pressChanged;
    // Picks a follow camera's target when the camera is created; none: the camera's own field.
    std::function<VehicleController*()> followTarget;

    static VehiclePackage& of(Engine& engine);
};
