#pragma once
#include <functional>
#include <string>

class Fields;

// The rate-this-game popup: a star dialog offered once the game has been started a few times and
// not yet rated. Picking enough stars shows the send control; sending opens the store's review
// page (ReviewPrompt) and the popup is never offered again; too few stars closes it and counts as
// an answer too. Its record lives in the preference store under its own keys; its texts and rules
// come from content ("Packages/RatePopup"); the dialog is drawn from the template "UI/Rate Popup"
// (RatePopupDialog). One popup per engine, made on first use.
class RatePopup {
public:
    static inline const char* startsKey = "RatePopup.starts";
    static inline const char* doneKey = "RatePopup.done";
    static inline const char* settingsPath = "Packages/RatePopup";

    struct Settings {
        int startsBeforeOffer = 3;
        int sendThreshold = 4;  // stars from which the store page is offered
        std::string title;
        std::string mainText;
        std::string reviewText;  // the main text once enough stars are picked
        void fields(Fields& f);
    };
    static constexpr int maxStars = 5;

    RatePopup();                   // counts a start
    static RatePopup& Instance();  // the current engine's, made (and a start counted) on first use
    const Settings& settings() const { return settings_; }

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

    Settings settings_;
    bool visible_ = false;
    int stars_ = 0;
    bool sendVisible_ = false;
    bool sendEnabled_ = false;
    std::string title_;
    std::string mainText_;
};
