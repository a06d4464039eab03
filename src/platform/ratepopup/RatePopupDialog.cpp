/*
 * Builds the star dialog from its template when first needed and copies the popup's state onto it
 * at each show. Taps travel the other way: the button listeners call the current engine's
 * RatePopup, which changes its state and calls show again. The dialog object is kept per engine in
 * DialogState.
 */
#include "platform/ratepopup/RatePopupDialog.h"

#include <string>

#include "platform/object/Engine.h"
#include "platform/ratepopup/RatePopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
struct DialogState {
    Ref<Object> dialog;
    bool noTemplate = false;
};

template <class T>
T* part(Object& dialog, const std::string& path) {
    Object* o = dialog.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

Object* make(DialogState& state) {
    // A missing template is remembered, so it is not looked for at each show. Returning the
    // existing dialog also keeps the listeners below from being added twice.
    if (state.dialog || state.noTemplate) return state.dialog.get();
    Engine& engine = Engine::current();
    Object* dialog = engine.Instantiate(RatePopupDialog::kTemplate);
    if (!dialog) {
        state.noTemplate = true;
        return nullptr;
    }
    engine.DontDestroyOnLoad(*dialog);
    for (int star = 1; star <= RatePopup::maxStars; ++star)
        if (auto* b = part<Button>(*dialog, "Box/Stars/Star " + std::to_string(star)))
            b->onClick.AddListener([star] { RatePopup::Instance().PickStars(star); });
    if (auto* send = part<Button>(*dialog, "Box/Send Button")) send->onClick.AddListener([] { RatePopup::Instance().Send(); });
    if (auto* later = part<Button>(*dialog, "Box/Later Button")) later->onClick.AddListener([] { RatePopup::Instance().Close(); });
    state.dialog = dialog;
    return dialog;
}
}  // namespace

namespace RatePopupDialog {

void show(RatePopup& popup) {
    DialogState& state = Engine::current().state<DialogState>();
    // Hiding a dialog that was not made yet needs no work, so it is not built just to be hidden.
    if (!popup.visible() && !state.dialog) return;
    Object* dialog = make(state);
    if (!dialog) return;
    dialog->SetActive(popup.visible());
    if (auto* title = part<Text>(*dialog, "Box/Title")) title->text = popup.title();
    if (auto* message = part<Text>(*dialog, "Box/Message")) message->text = popup.mainText();
    // With 3 stars picked, the "Lit" parts of stars 1 to 3 are on and those of 4 and 5 off.
    for (int star = 1; star <= RatePopup::maxStars; ++star)
        if (Object* o = dialog->Find("Box/Stars/Star " + std::to_string(star)))
            if (Object* lit = o->Find("Lit")) lit->SetActive(star <= popup.stars());
    if (Object* send = dialog->Find("Box/Send Button")) {
        send->SetActive(popup.sendVisible());
        if (auto* b = send->GetComponent<Button>()) b->interactable = popup.sendEnabled();
    }
}

}  // namespace RatePopupDialog
