/*
 * Registers the component types for the route, Santa, the menus and the tutorial, with an order
 * number where the sequence matters. Lower numbers go first, and the range is shared with
 * registerMissionComponents, so the two lists have to be kept consistent with each other.
 */
#include "mission/route_components.h"

#include "mission/BadBoyController.h"
#include "mission/CameraPosChange.h"
#include "mission/LoopHold.h"
#include "mission/RandomIdle.h"
#include "mission/SantaController.h"
#include "mission/SantaStandController.h"
#include "mission/SleighSettings.h"
#include "mission/SpeedChangerForLoop.h"
#include "mission/TutorialButtonsPointer.h"
#include "mission/TutorialFinalTrigger.h"
#include "mission/arrowsProcessor.h"
#include "mission/utilityButtons.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/object/Registry.h"

void registerRouteComponents(ComponentRegistry& registry) {
    registry.add<utilityButtons>("utilityButtons");
    // The arrows register on their first frame, before the sleigh can pass a checkpoint.
    registry.add<arrowsProcessor>("arrowsProcessor", -25);
    // Left at the default order, which comes after the drop spots at -30; its Start writes the
    // seated Santa into their instances and would skip any not yet set.
    registry.add<SleighSettings>("SleighSettings");
    registry.add<SpeedChangerForLoop>("SpeedChangerForLoop");
    registry.add<LoopHold>("LoopHold", -4);  // after the autopilot (-5) has written its inputs
    registry.add<CameraPosChange>("CameraPosChange");
    registry.add<SantaController>("SantaController");
    registry.add<SantaStandController>("SantaStandController");
    registry.add<BadBoyController>("BadBoyController");
    registry.add<TutorialButtonsPointer>("TutorialButtonsPointer");
    registry.add<TutorialFinalTrigger>("TutorialFinalTrigger");
    // An animator state behaviour rather than a component, so it goes into the animator's own
    // registry and not the one passed in.
    AnimatorBehaviourRegistry::add<RandomIdle>("RandomIdle");
}
