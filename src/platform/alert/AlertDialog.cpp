/*
 * Shows alerts one at a time from a queue kept in the current engine's state. alert adds to the
 * back and dismiss removes the front; whichever of them brings a new alert to the front calls
 * present, which logs it and fills in the dialog. The dialog object is made at the first alert and
 * then reused, hidden while the queue is empty.
 */
#include "platform/alert/AlertDialog.h"

#include "platform/content/ContentValue.h"

#include <deque>
#include <utility>

#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
struct Alert {
    std::string title, message;
};

// One engine's alerts: the one up and those waiting, and the dialog that shows them.
struct AlertQueue {
    std::deque<Alert> alerts;  // front: the one shown
    Ref<Object> dialog;
    bool noTemplate = false;  // the template failed once: log only from then on
};
AlertQueue& queue() { return Engine::current().state<AlertQueue>(); }

void setText(Object& dialog, const char* path, const std::string& text) {
    if (Object* o = dialog.Find(path))
        if (auto* t = o->GetComponent<Text>()) t->text = text;
}

Object* dialogObject(AlertQueue& q) {
    if (q.dialog) return q.dialog.get();
    if (q.noTemplate) return nullptr;
    Engine& engine = Engine::current();
    Object* dialog = engine.Instantiate(AlertDialog::kTemplate);
    if (!dialog) {
        q.noTemplate = true;
        Log::line(std::string("AlertDialog: no dialog to show alerts in (") + AlertDialog::kTemplate + "); they go to the log only");
        return nullptr;
    }
    engine.DontDestroyOnLoad(*dialog);
    // Connected once, when the dialog is made. Doing it in present would add a listener per alert,
    // and one press would then dismiss several.
    if (Object* ok = dialog->Find("Box/OK Button"))
        if (auto* button = ok->GetComponent<Button>()) button->onClick.AddListener([] { AlertDialog::dismiss(); });
    q.dialog = dialog;
    return dialog;
}

// Brings the front alert up: its texts on the dialog, its line in the log.
void present(AlertQueue& q) {
    const Alert& a = q.alerts.front();
    Log::line("Alert: " + quotedText(a.title) + " " + quotedText(a.message));
    if (Object* dialog = dialogObject(q)) {
        setText(*dialog, "Box/Title", a.title);
        setText(*dialog, "Box/Message", a.message);
        dialog->SetActive(true);
    }
}
}  // namespace

namespace AlertDialog {

void alert(const std::string& title, const std::string& message) {
    AlertQueue& q = queue();
    q.alerts.push_back({title, message});
    // A size of 1 means nothing was up before. A second alert makes it 2 and waits until dismiss
    // brings it to the front.
    if (q.alerts.size() == 1) present(q);
}

void dismiss() {
    AlertQueue& q = queue();
    if (q.alerts.empty()) return;
    q.alerts.pop_front();
    if (!q.alerts.empty())
        present(q);
    else if (q.dialog)
        q.dialog->SetActive(false);
}

bool showing() { return !queue().alerts.empty(); }
std::string title() { return showing() ? queue().alerts.front().title : ""; }
std::string message() { return showing() ? queue().alerts.front().message : ""; }
// The alert on screen is not counted: three in the queue give 2. Asking showing first keeps the
// unsigned 0 - 1 from wrapping to a huge number.
size_t waiting() { return showing() ? queue().alerts.size() - 1 : 0; }

}  // namespace AlertDialog
