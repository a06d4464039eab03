#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/object/Object.h"

class Engine;

// The full-screen frame every rewarded ad plays in, from the template "Ads/Screen": a canvas
// that hides the game's own UI, with
//   "Backdrop"    an opaque background (a network with a picture of its own switches it off)
//   "Stage"       where the network puts its ad
//   "Caption"     a line of text over the ad, in "Caption/Text"; hidden while empty
//   "Countdown"   its text is the format, "{seconds}" the seconds left to the reward
//   "Close Button"
//   "Confirm"     the question asked before an early close, with "Box/Keep Button" and
//                 "Box/Close Button"
// It lives through scene loads; the service closes it.
class AdScreen {
public:
    inline static const char* kTemplate = "Ads/Screen";

    // The screen, or none (and why) when the template cannot be made.
    static std::unique_ptr<AdScreen> open(Engine& engine, std::string& error);
    ~AdScreen();  // removes it
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    Object* stage() const;
    void setCaption(const std::string& text);
    void setBackdrop(bool shown);
    void showSecondsLeft(int seconds);
    void setConfirming(bool asking);
    bool confirming() const;

    // The player's taps: the close control, and the two answers to its question.
    struct Taps {
        std::function<void()> close, keep, closeConfirmed;
    };
    Taps& taps() { return *taps_; }

private:
    explicit AdScreen(Object& root);
    Ref<Object> root_;
    std::shared_ptr<Taps> taps_ = std::make_shared<Taps>();  // the buttons hold it weakly
    std::string countdownFormat_;
};
