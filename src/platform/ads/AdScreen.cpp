/*
 * Wraps one instance of the ad screen template and works on its parts by path. Each setter looks
 * its part up again at the moment of the call, so a template that lacks one simply goes without
 * it. Taps travel the other way: the buttons are wired once, in the constructor, to a shared set
 * of callbacks that the owner fills in later.
 */
#include "platform/ads/AdScreen.h"

#include "platform/object/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
Text* textAt(Object& root, const char* path) {
    Object* o = root.Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
}
using Tap = std::function<void()> AdScreen::Taps::*;
void onTap(Object& root, const char* path, const std::shared_ptr<AdScreen::Taps>& taps, Tap which) {
    if (Object* o = root.Find(path))
        if (auto* b = o->GetComponent<Button>())
            b->onClick.AddListener([weak = std::weak_ptr<AdScreen::Taps>(taps), which] {
                // The callback is looked up at the tap, so one assigned after construction still
                // runs. Locking also keeps the set alive while a callback destroys the screen, as
                // confirming a close does.
                if (auto t = weak.lock(); t && (*t).*which) ((*t).*which)();
            });
}
}  // namespace

std::unique_ptr<AdScreen> AdScreen::open(Engine& engine, std::string& error) {
    Object* root = engine.Instantiate(kTemplate);
    if (!root) {
        error = std::string("no ad screen (") + kTemplate + ")";
        return nullptr;
    }
    engine.DontDestroyOnLoad(*root);
    return std::unique_ptr<AdScreen>(new AdScreen(*root));
}

AdScreen::AdScreen(Object& root) : root_(root) {
    // Kept because showSecondsLeft overwrites the label, and the placeholder with it.
    if (Text* countdown = textAt(root, "Countdown")) countdownFormat_ = countdown->text;
    onTap(root, "Close Button", taps_, &Taps::close);
    onTap(root, "Confirm/Box/Keep Button", taps_, &Taps::keep);
    onTap(root, "Confirm/Box/Close Button", taps_, &Taps::closeConfirmed);
    setConfirming(false);
    setCaption("");
}

AdScreen::~AdScreen() {
    if (root_) Destroy(*root_);
}

Object* AdScreen::stage() const { return root_ ? root_->Find("Stage") : nullptr; }

void AdScreen::setCaption(const std::string& text) {
    if (!root_) return;
    if (Text* caption = textAt(*root_, "Caption/Text")) caption->text = text;
    if (Object* o = root_->Find("Caption")) o->SetActive(!text.empty());
}

void AdScreen::setBackdrop(bool shown) {
    if (Object* o = root_ ? root_->Find("Backdrop") : nullptr) o->SetActive(shown);
}

void AdScreen::showSecondsLeft(int seconds) {
    Text* countdown = root_ ? textAt(*root_, "Countdown") : nullptr;
    if (!countdown) return;
    // Starts from the stored format each time and fills only the first placeholder: "Reward in
    // {seconds}" with 5 gives "Reward in 5".
    std::string text = countdownFormat_;
    const std::string key = "{seconds}";
    if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), std::to_string(seconds));
    countdown->text = text;
}

void AdScreen::setConfirming(bool asking) {
    if (Object* o = root_ ? root_->Find("Confirm") : nullptr) o->SetActive(asking);
}

bool AdScreen::confirming() const {
    Object* o = root_ ? root_->Find("Confirm") : nullptr;
    return o && o->activeSelf();
}
