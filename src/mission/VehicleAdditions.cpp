/*
 * Connects the game to the vehicle package through its hooks and offers a full stop for a vehicle.
 * Install is called once per engine; its handlers look up their objects when they run, so no
 * sleigh has to exist yet.
 */
#include "mission/VehicleAdditions.h"

#include "mission/GameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehiclePackage.h"

void VehicleAdditions::SantaStop(VehicleController& v) {
    v.canControl = false;
    v.engineRunning = false;
    v.fuelInput = 0;
    v.speed = 0;
    v.brakeInput = 1.0f;
    v.handbrakeInput = 1.0f;
    // The controls above are set first, so a vehicle without a body still refuses input and
    // brakes.
    Rigidbody* body = v.rigid();
    if (!body) return;
    body->setVelocity(glm::vec3(0));
    body->setIsKinematic(true);
    // Kinematic mode is switched off again, leaving the body under the physics simulation.
    body->setIsKinematic(false);
}

void VehicleAdditions::Install(Engine& engine) {
    VehiclePackage& package = VehiclePackage::of(engine);
    package.vehicleStarted.connect([](VehicleController& v) { instance = &v; });
    package.followTarget = []() -> VehicleController* {
        // Asked for anew on each call, so a replaced sleigh is followed and a missing one gives
        // null.
        GameManager* gm = GameManager::Instance();
        if (!gm || !gm->Sleigh) return nullptr;
        return gm->Sleigh->GetComponent<VehicleController>();
    };
}
