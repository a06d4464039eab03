/*
 * Registers the UI component types with the given registry, each under a string equal to its class
 * name.
 */
#include "platform/ui/ui_components.h"

#include "platform/object/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Modal>("Modal");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Slider>("Slider");
    registry.add<Button>("Button");
    registry.add<KeyShortcut>("KeyShortcut");
    registry.add<InputHint>("InputHint");
    // The layout looks up this component and ScaleToFit on an object with a RectTransform and
    // multiplies their factors into its scale, which its children inherit.
    registry.add<NarrowLayout>("NarrowLayout");
    registry.add<ScaleToFit>("ScaleToFit");
}
