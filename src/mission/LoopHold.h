#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class SpeedChangerForLoop;
class VehicleController;

// With the autopilot: through a boost zone it holds the wheel straight and the throttle open, as
// a player would to make it round the loop (the route's flat line cannot follow a loop). On the ground
// it keeps to the entry lane before the loop and steers into the exit lane after it.
class LoopHold : public Component {
public:
    void Start() override;
    void FixedUpdate() override;
    bool holding() const { return holding_; }

private:
    SpeedChangerForLoop* zoneAround() const;
    void steerIntoLane(VehicleController& v, SpeedChangerForLoop& zone, bool exitLane);

    std::vector<Ref<SpeedChangerForLoop>> zones_;
    bool holding_ = false;
    bool overTop_ = false;
};
