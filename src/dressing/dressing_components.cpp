/*
 * Ties each dressing component type to a string name in the registry it is given. The function
 * keeps no state of its own. Each name repeats its class's spelling exactly, odd spellings
 * included.
 */
#include "dressing/dressing_components.h"

#include "dressing/AsteroidBelt.h"
#include "dressing/AsteroidBeltOrbit.h"
#include "dressing/ButtonAnimationContoller.h"
#include "dressing/CameraHolder.h"
#include "dressing/CameraMove.h"
#include "dressing/DebugPanelToggle.h"
#include "dressing/DestorySelf.h"
#include "dressing/IntensityControl.h"
#include "dressing/ObjMoveFront.h"
#include "dressing/ObjectMover.h"
#include "dressing/ObjectPusher.h"
#include "dressing/Orbit2D.h"
#include "dressing/ParralaxItem.h"
#include "dressing/PlayMove.h"
#include "dressing/ShieldPulse.h"
#include "dressing/StagRunning.h"
#include "dressing/StagRunningClips.h"
#include "dressing/flasher.h"
#include "platform/object/Registry.h"

// A new component needs both its header above and a line here to be registered by this function.
// DragPointer has no entry because it is a namespace of helpers, not a component.
void registerDressingComponents(ComponentRegistry& registry) {
    registry.add<AsteroidBelt>("AsteroidBelt");
    registry.add<AsteroidBeltOrbit>("AsteroidBeltOrbit");
    registry.add<Orbit2D>("Orbit2D");
    registry.add<ParralaxItem>("ParralaxItem");
    registry.add<flasher>("flasher");
    registry.add<ShieldPulse>("ShieldPulse");
    registry.add<IntensityControl>("IntensityControl");
    registry.add<DebugPanelToggle>("DebugPanelToggle");
    registry.add<ObjectMover>("ObjectMover");
    registry.add<ObjectPusher>("ObjectPusher");
    registry.add<ObjMoveFront>("ObjMoveFront");
    registry.add<PlayMove>("PlayMove");
    registry.add<CameraMove>("CameraMove");
    registry.add<CameraHolder>("CameraHolder");
    // Shares no base with the three below beyond Component: it sets a number on an Animator, while
    // they play clips by name.
    registry.add<StagRunning>("StagRunning");
    // The three numbered types differ only in their idle clip. Their base, StagRunningClips, has
    // no default constructor and is not added itself.
    registry.add<StagRunning1>("StagRunning1");
    registry.add<StagRunning2>("StagRunning2");
    registry.add<StagRunning3>("StagRunning3");
    registry.add<DestorySelf>("DestorySelf");
    registry.add<ButtonAnimationContoller>("ButtonAnimationContoller");
}
