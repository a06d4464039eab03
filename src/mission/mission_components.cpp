#include "mission/mission_components.h"

#include "mission/Autopilot.h"
#include "mission/AutopilotHandicap.h"
#include "mission/AutopilotRoute.h"
#include "mission/CollectGift.h"
#include "mission/CountDownTimer.h"
#include "mission/DeliveryTrigger.h"
#include "mission/DeliveryTriggerNew.h"
#include "mission/GameManager.h"
#include "mission/GameOver.h"
#include "mission/GamePlayController.h"
#include "mission/GiftCollectorForSleigh.h"
#include "mission/MissionController.h"
#include "mission/MissionErrorScreen.h"
#include "mission/Pickup.h"
#include "mission/PlayerSpawner.h"
#include "mission/SantaController.h"
#include "mission/VehicleAdditions.h"
#include "platform/object/Registry.h"

void registerMissionComponents(ComponentRegistry& registry) {
    // GameManager builds the mission at creation, before the follow camera looks for its target;
    // the drop spot registers before the sleigh's settings look for it, and the level's
    // controller before the spawner that reads its spawn point.
    registry.add<GameManager>("GameManager", -100);
    registry.add<MissionErrorScreen>("MissionErrorScreen", -90);
    registry.add<DeliveryTrigger>("DeliveryTrigger", -30);
    registry.add<DeliveryTriggerNew>("DeliveryTriggerNew", -30);
    registry.add<MissionController>("MissionController", -20);
    registry.add<PlayerSpawner>("PlayerSpawner", -10);
    registry.add<GameOver>("GameOver");
    registry.add<CountDownTimer>("CountDownTimer");
    registry.add<GamePlayController>("GamePlayController");
    registry.add<CollectGift>("CollectGift");
    registry.add<GiftCollectorForSleigh>("GiftCollectorForSleigh");
    registry.add<Pickup>("Pickup");
    registry.add<AutopilotRoute>("AutopilotRoute");
    registry.add<Autopilot>("Autopilot", -5);  // its inputs reach the vehicle in the same step
    registry.add<AutopilotHandicap>("AutopilotHandicap", -3);  // after the autopilot and its loop hold
}

void installMissionHooks(Engine& engine) {
    VehicleAdditions::Install(engine);
    LinkTouchControlsToSanta(engine);
}
