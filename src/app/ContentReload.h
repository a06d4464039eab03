#pragma once
#include "platform/object/System.h"

class Engine;

// For level designers: F5 reads every content file afresh and loads the scene in play again, so
// the level in hand comes back as its files now say (the mission starts over, at normal speed).
class ContentReload : public System {
public:
    explicit ContentReload(Engine& engine) : engine_(engine) {}
    static ContentReload& addTo(Engine& engine);

    void beginFrame() override;  // after the window has read the keys
    void reload();

private:
    Engine& engine_;
};
