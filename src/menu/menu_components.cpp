/*
 * Ties each menu component class to a text name in the registry it is given. The classes' headers
 * are included because add needs the type itself, so a new component needs both its include and a
 * line in the function below.
 */
#include "menu/menu_components.h"

#include "menu/CharacterSelection.h"
#include "menu/DeerCharacterSelection.h"
#include "menu/LevelManager.h"
#include "menu/MoveContent.h"
#include "menu/PanelSwitch.h"
#include "menu/PersistAcrossScenes.h"
#include "menu/PrivacyPolicy.h"
#include "menu/SleighSelection.h"
#include "menu/StartScreen.h"
#include "menu/UIObjRotation.h"
#include "menu/UrlOpen.h"
#include "menu/WeaponSelection.h"
#include "platform/object/Registry.h"
#include "platform/unlock/UnlockableCharacter.h"

void registerMenuComponents(ComponentRegistry& registry) {
    // This type belongs to the platform, but the showrooms depend on it: they read price and
    // ownership from the one on each model.
    registry.add<UnlockableCharacter>("UnlockableCharacter");
    registry.add<LevelManager>("LevelManager");
    registry.add<CharacterSelection>("CharacterSelection");
    registry.add<DeerCharacterSelection>("DeerCharacterSelection");
    registry.add<UIObjRotation>("UIObjRotation");
    registry.add<MoveContent>("MoveContent");
    registry.add<SleighSelection>("SleighSelection");
    registry.add<WeaponSelection>("WeaponSelection");
    registry.add<PrivacyPolicy>("PrivacyPolicy");
    registry.add<UrlOpen>("UrlOpen");
    registry.add<StartScreen>("StartScreen");
    registry.add<PersistAcrossScenes>("PersistAcrossScenes");
    registry.add<PanelSwitch>("PanelSwitch");
}
