/*
 * Ties each vehicle component type to the name it is registered under.
 */
#include "platform/vehicle/vehicle_components.h"

#include "platform/object/Registry.h"
#include "platform/vehicle/DrivingControlGraphic.h"
#include "platform/vehicle/MobileControlSwitch.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleFollowCamera.h"
#include "platform/vehicle/VehicleTouchControl.h"

void registerVehicleComponents(ComponentRegistry& registry) {
    // The name is a string apart from the type, so renaming a class does not change it, here or in
    // the lines below.
    registry.add<VehicleController>("VehicleController");
    registry.add<VehicleFollowCamera>("VehicleFollowCamera");
    registry.add<VehicleTouchControl>("VehicleTouchControl");
    registry.add<DrivingControlGraphic>("DrivingControlGraphic");
    registry.add<MobileControlSwitch>("MobileControlSwitch");
}
