#pragma once
#include <functional>
#include <string>

// The rate-this-game popup: a star dialog offered once the game has been started a few times and
// not yet rated. Picking enough stars shows the send control; sending opens the store's review
// page (ReviewPrompt) and the popup is never offered again; too few stars closes it and counts as
// an answer too. Its record lives in the preference store under its own keys; the dialog is drawn
// from the template "UI/Rate Popup" (RatePopupDialog). One popup per engine, created on first use.
class RatePopup {
public:
    static constexpr int startsBeforeOffer = 3;
    static constexpr int sendThreshold = 4;  // stars from which the store page is offered
    static inline const char* startsKey = "RatePopup.starts";
    static inline const char* doneKey = "RatePopup.done";
    static constexpr int maxStars = 5;

    RatePopup();                   // counts a start
    static RatePopup& Instance();  // the current engine's, made (and a start counted) on first use

    bool CanShow() const;
    bool Show();  // displays the dialog only when CanShow(); true when it did

    // The star dialog.
    void PickStars(int stars);
    void Send();
    void Close();

    bool visible() const { return visible_; }
    int stars() const { return stars_; }
    bool sendVisible() const { return sendVisible_; }
    bool sendEnabled() const { return sendEnabled_; }
    const std::string& title() const { return title_; }
    const std::string& mainText() const { return mainText_; }

    // Steps the game adds after the dialog's own: too few stars picked; rating sent.
    std::function<void()> onLowRating;
    std::function<void()> onSent;

    // The send control as the game's hooks set it.
    void setSendControl(bool visible, bool enabled);

private:
    bool done() const;
    void markDone();

    bool visible_ = false;
    static inline const char* question = "How many stars would you give Santa's ride?";
    int stars_ = 0;
    bool sendVisible_ = false;
    bool sendEnabled_ = false;
    std::string title_ = "Enjoying Sleigh Run?";
    std::string mainText_ = question;
};
