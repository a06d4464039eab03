#include "platform/vehicle/VehicleControlSettings.h"

namespace {
MobileControl g_control = MobileControl::TouchButtons;
}

MobileControl VehicleControlSettings::mobileControl() { return g_control; }

void VehicleControlSettings::setMobileControl(MobileControl control) { g_control = control; }

bool VehicleControlSettings::setMobileControl(int index) {
    if (index < 0 || index > 3) return false;
    g_control = static_cast<MobileControl>(index);
    return true;
}
