/*
 * Keeps the choice of control in the engine's VehiclePackage state, so the static accessors act on
 * whichever engine is current.
 */
#include "platform/vehicle/VehicleControlSettings.h"

#include "platform/object/Engine.h"
#include "platform/vehicle/VehiclePackage.h"

VehiclePackage& VehiclePackage::of(Engine& engine) { return engine.state<VehiclePackage>(); }

namespace {
VehiclePackage& package() { return VehiclePackage::of(Engine::current()); }
}  // namespace

MobileControl VehicleControlSettings::mobileControl() { return package().mobileControl; }

void VehicleControlSettings::setMobileControl(MobileControl control) { package().mobileControl = control; }

bool VehicleControlSettings::setMobileControl(int index) {
    // Checked before the cast, because MobileControlSwitch uses the value as an index into four
    // lists.
    if (index < 0 || index > 3) return false;
    package().mobileControl = static_cast<MobileControl>(index);
    return true;
}
