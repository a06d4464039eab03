/*
 * Runs one rewarded ad at a time, from the request to the event that reports its end.
 * ShowRewardedAd either queues a skip or opens the ad's screen and creative and makes it current_.
 * From the next frame on, gui advances it by unscaled time and render counts the frames drawn.
 * Running out, a confirmed close, a forced outcome and a scene unload all meet in finish, which
 * tears the ad down and queues its event. Listeners hear of it from deliver, at the start of a
 * frame or while the game quits.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/ads/AdScreen.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"

namespace {
using SteadyClock = std::chrono::steady_clock;
// One 60 Hz frame in microseconds: 1,000,000 / 60, rounded.
constexpr int64_t kFrameAt60HzUs = 16667;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}
}  // namespace

// State of the ad on screen. It is built in full before it becomes current_, so code that finds
// current_ set can use creative and screen without checking them.
struct AdService::Showing {
    std::string network, placement;
    std::unique_ptr<AdCreative> creative;
    std::unique_ptr<AdScreen> screen;
    int64_t lengthUs = 0;
    int64_t elapsedUs = 0;
    int64_t openedFrame = 0;
    Outcome outcome = Outcome::Watch;
    SteadyClock::time_point requested;
    Figures figures;
};

AdService::AdService() : engine_(Engine::current()) {}
AdService::~AdService() = default;

AdService& AdService::get() { return Engine::current().state<AdService>(); }

void AdService::addNetwork(std::unique_ptr<AdNetwork> network) {
    auto e = std::make_unique<Entry>();
    e->network = std::move(network);
    // Initialise does its work only once, so a network added after it has to be initialised here.
    if (initialised_) e->network->initialise(engine_);
    networks_.push_back(std::move(e));
}

AdService::Entry* AdService::entry(const std::string& name) const {
    for (auto& e : networks_)
        if (e->network->name() == name) return e.get();
    return nullptr;
}

AdNetwork* AdService::network(const std::string& name) const {
    Entry* e = entry(name);
    return e ? e->network.get() : nullptr;
}

void AdService::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    for (auto& e : networks_) e->network->initialise(engine_);
}

// Called before Initialise this leaves loaded_ false, and it has to be called again afterwards.
void AdService::LoadRewardedAd() { loaded_ = initialised_; }

void AdService::setFill(const std::string& network, Fill fill) {
    if (Entry* e = entry(network)) e->fill = fill;
}

bool AdService::IsRewardedAdReady(const std::string& network, const std::string& placement) const {
    Entry* e = entry(network);
    if (!e || !initialised_ || showing() || e->fill == Fill::None || !e->network->hasFill(placement)) return false;
    // Fill::Ready passes over loading and the frequency cap, but not over the conditions above:
    // initialised, nothing on screen and something to show for the placement.
    return e->fill == Fill::Ready || (loaded_ && engine_.clock().realUs >= e->readyAtUs);
}

// Queues the event for a request that never became an ad on screen. readyAtUs stays as it was, so
// a failed request starts no frequency cap.
void AdService::skip(const std::string& network, const std::string& placement, const std::string& why) {
    Log::line("Ads: \"" + network + "\" shows nothing for " + placement + ": " + why);
    ended_.push_back({false, network, placement});
}

void AdService::ShowRewardedAd(const std::string& network, const std::string& placement) {
    auto requested = SteadyClock::now();
    if (showing()) return skip(network, placement, "another ad is on screen");
    if (!IsRewardedAdReady(network, placement)) return skip(network, placement, "no ad is ready");
    Entry& e = *entry(network);
    auto ad = std::make_unique<Showing>();
    ad->network = network;
    ad->placement = placement;
    ad->requested = requested;
    ad->openedFrame = engine_.frameCount();
    // Taking the forced outcome resets it, so it applies to one ad. The two refusals above return
    // before this and leave it for a later request.
    ad->outcome = std::exchange(nextOutcome_, Outcome::Watch);
    ad->creative = e.network->next(placement);
    if (!ad->creative) return skip(network, placement, "the network gave no ad");
    std::string error;
    ad->screen = AdScreen::open(engine_, error);
    if (!ad->screen || !ad->creative->open(*ad->screen, error)) {
        ad->creative->close(false);
        return skip(network, placement, error);
    }
    ad->lengthUs = secondsToUs(std::max(0.0, ad->creative->seconds()));
    ad->screen->showSecondsLeft(int(std::ceil(ad->creative->seconds())));
    AdScreen::Taps& taps = ad->screen->taps();
    taps.close = [this] { PressClose(); };
    taps.keep = [this] { KeepWatching(); };
    taps.closeConfirmed = [this] { ConfirmClose(); };
    current_ = std::move(ad);
    AudioListener::setInterrupted(true);
}

const std::string& AdService::showingNetwork() const {
    static const std::string none;
    return current_ ? current_->network : none;
}

double AdService::secondsShown() const { return current_ ? usToSeconds(current_->elapsedUs) : 0.0; }

void AdService::PressClose() {
    if (current_) current_->screen->setConfirming(true);
}

void AdService::KeepWatching() {
    if (current_) current_->screen->setConfirming(false);
}

void AdService::ConfirmClose() {
    if (current_) finish(false, false);
}

// current_ is emptied first, so showing() is already false during the teardown. The creative
// closes before its screen is destroyed. The frequency cap counts from this moment, for a skipped
// ad as for a completed one.
void AdService::finish(bool completed, bool sceneGoing) {
    std::unique_ptr<Showing> ad = std::move(current_);
    ad->creative->close(sceneGoing);
    ad->screen.reset();
    AudioListener::setInterrupted(false);
    if (Entry* e = entry(ad->network))
        e->readyAtUs = engine_.clock().realUs + secondsToUs(e->network->frequencyCapSeconds());
    char figures[160];
    std::snprintf(figures, sizeof figures, "after %.1f s; opened in %.1f ms; %d frames, %d dropped, longest %.1f ms",
                  usToSeconds(ad->elapsedUs), ad->figures.openMs, ad->figures.frames, ad->figures.droppedFrames,
                  ad->figures.longestFrameMs);
    Log::line("Ads: \"" + ad->network + "\" ad for " + ad->placement + (completed ? " completed " : " skipped ") + figures);
    ended_.push_back({completed, ad->network, ad->placement});
}

// The queue is swapped out before any listener runs: one that asks for another ad may append to
// ended_, and that entry waits for the next delivery instead of disturbing this loop.
void AdService::deliver() {
    std::vector<Ended> ended;
    ended.swap(ended_);
    for (const Ended& e : ended) (e.completed ? RewardedAdCompleted : RewardedAdSkipped)(e.network, e.placement);
}

void AdService::beginFrame() { deliver(); }

void AdService::gui() {
    if (!current_) return;
    Showing& ad = *current_;
    // A forced outcome still waits for one drawn frame, so that render has measured openMs before
    // finish logs it.
    if (ad.outcome != Outcome::Watch && ad.figures.frames > 0) return finish(ad.outcome == Outcome::Complete, false);
    if (engine_.frameCount() == ad.openedFrame) return;  // opened during this frame: it starts with the next
    if (Input::GetKeyDown(Key::Escape)) ad.screen->setConfirming(!ad.screen->confirming());
    int64_t dt = engine_.clock().unscaledDeltaUs;
    if (ad.figures.frames > 0) {
        ad.figures.longestFrameMs = std::max(ad.figures.longestFrameMs, double(dt) / 1000.0);
        // Rounds to whole 60 Hz frames and takes off the one that was due: 50,000 us is 3 frames,
        // so 2 dropped; 16,667 us gives 0.
        ad.figures.droppedFrames += std::max(0, int(std::lround(double(dt) / kFrameAt60HzUs)) - 1);
    }
    if (!ad.screen->confirming()) ad.elapsedUs = std::min(ad.lengthUs, ad.elapsedUs + dt);  // the question holds the ad
    // Rounds up, so 4.2 s left shows 5 and 0 appears only at the end. The small subtraction keeps
    // a floating-point excess over a whole second from showing one too many.
    ad.screen->showSecondsLeft(int(std::ceil(usToSeconds(ad.lengthUs - ad.elapsedUs) - 1e-6)));
    ad.creative->update(*ad.screen, usToSeconds(ad.elapsedUs));
    // Checked after update, so the creative also gets a call with the full length before it is
    // closed.
    if (ad.elapsedUs >= ad.lengthUs) finish(true, false);
}

void AdService::render() {
    if (!current_) return;
    Figures& f = current_->figures;
    if (f.frames++ == 0) f.openMs = msSince(current_->requested);
}

// Ends the ad as skipped and tells the creative that its scene is going. The event is queued
// before the quit check, so it is part of that last delivery; on an ordinary scene change it waits
// for beginFrame.
void AdService::sceneUnloading() {
    if (current_) finish(false, true);
    // The game is closing: no frame follows to tell the listeners.
    if (engine_.quitRequested()) deliver();
}
