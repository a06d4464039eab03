#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/base/Signal.h"
#include "platform/object/System.h"

class AdScreen;
class Engine;

// Rewarded video ads from the networks added to it, one at a time, full screen.
//
// The game initialises the service, asks it to load (prepare) ads once it may, asks whether a
// network has an ad ready for a placement and shows one. The placement is the game's own tag;
// the service hands it back untouched with the event that ends the ad. Every shown ad (every
// call of ShowRewardedAd) raises exactly one of the two events, whatever happens meanwhile:
// completed when it ran its length, skipped when the player closed it early (after a
// confirmation), when it could not be shown or failed, when the scene changed under it or the
// game closed. Events wait in a queue and are told on the main thread at one point of the frame,
// its start (after input, before the first-frame steps), never inside the call that ended the ad.
//
// A network that has just shown an ad has no other ready for its frequency cap (real seconds),
// as real networks do, so both can be out of ads for a while. While an ad plays, the game's
// sound holds still (an audio interruption, apart from the game's own pause); ads run in real
// time, so they play at a time scale of 0 too.
class AdService : public System {
public:
    enum class Fill { Auto, Ready, None };      // a network's readiness: as it comes, always, never
    enum class Outcome { Watch, Complete, Skip };  // how the next shown ad ends

    AdService();
    ~AdService() override;
    static AdService& get();  // the current engine's

    void addNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork* network(const std::string& name) const;

    bool IsInitialised() const { return initialised_; }
    void Initialise();
    void LoadRewardedAd();  // prepares every network; until then none has an ad ready
    bool IsLoaded() const { return loaded_; }
    bool IsRewardedAdReady(const std::string& network, const std::string& placement) const;
    void ShowRewardedAd(const std::string& network, const std::string& placement);

    // (network, placement)
    Signal<const std::string&, const std::string&> RewardedAdCompleted;
    Signal<const std::string&, const std::string&> RewardedAdSkipped;

    // Deciding outcomes without waiting, for tests, scripted runs and checks.
    void setFill(const std::string& network, Fill fill);
    void setNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }

    // The ad on screen.
    bool showing() const { return current_ != nullptr; }
    const std::string& showingNetwork() const;
    double secondsShown() const;
    void PressClose();     // the close control: asks first
    void KeepWatching();
    void ConfirmClose();   // closes it early: skipped

    void beginFrame() override;
    void gui() override;
    void render() override;
    void sceneUnloading() override;

private:
    // What an ad cost, written to the log when it ends.
    struct Figures {
        double openMs = 0;      // from the request to the end of its first drawn frame
        int frames = 0;         // frames it was drawn in
        int droppedFrames = 0;  // 60 Hz frames missed while it ran
        double longestFrameMs = 0;
    };
    struct Entry {
        std::unique_ptr<AdNetwork> network;
        Fill fill = Fill::Auto;
        int64_t readyAtUs = 0;
    };
    struct Showing;
    struct Ended {
        bool completed;
        std::string network, placement;
    };
    Entry* entry(const std::string& name) const;
    void skip(const std::string& network, const std::string& placement, const std::string& why);
    void finish(bool completed, bool sceneGoing);
    void deliver();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> networks_;
    bool initialised_ = false;
    bool loaded_ = false;
    Outcome nextOutcome_ = Outcome::Watch;
    std::unique_ptr<Showing> current_;
    std::vector<Ended> ended_;
};
