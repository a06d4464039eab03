#pragma once

// The kind of on-screen driving control the package shows on phones, one choice per engine; the
// game's settings panel chooses it by number (0 to 3, in this order).
enum class MobileControl { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class VehicleControlSettings {
public:
    static MobileControl mobileControl();
    static void setMobileControl(MobileControl control);
    // By number; anything outside 0 to 3 is refused and leaves the choice as it was.
    static bool setMobileControl(int index);
};
