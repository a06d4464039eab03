#pragma once
#include <memory>
#include <string>

class AdScreen;
class Engine;

// One ad while it is on screen: what its network puts inside the ad screen.
class AdCreative {
public:
    virtual ~AdCreative() = default;
    // How long it runs before it counts as watched, in real seconds.
    virtual double seconds() const = 0;
    // Fills the screen; false, with the reason in `error`, when it cannot be shown.
    virtual bool open(AdScreen& screen, std::string& error) = 0;
    // Each frame it is shown, with the real seconds it has run (a paused ad does not run).
    virtual void update(AdScreen& screen, double elapsed) {}
    // Undoes what it changed outside the screen. `sceneGoing`: the scene it played over is
    // being unloaded, and whatever belonged to that scene goes with it.
    virtual void close(bool sceneGoing) {}
};

// A source of rewarded ads behind the advertising service. It reads what it serves from
// content when the service is initialised and hands out one ad at a time; the service keeps
// the rules every network shares (readiness, the frequency cap, the screen, the events).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual const std::string& name() const = 0;
    virtual void initialise(Engine& engine) = 0;  // problems with its content go to the log
    // Whether it has anything it could show for the placement.
    virtual bool hasFill(const std::string& placement) const = 0;
    // Real seconds after an ad before the network has another one ready.
    virtual double frequencyCapSeconds() const = 0;
    virtual std::unique_ptr<AdCreative> next(const std::string& placement) = 0;
};
