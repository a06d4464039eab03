#pragma once

class Engine;

// An engine service with a part in the frame: physics, input, UI, audio, rendering.
// Systems run in the order they were added; each hook is optional.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}        // before Starts: poll input
    virtual void fixedStep(float dt) {}  // after FixedUpdate: physics step and trigger events
    virtual void gui() {}               // after LateUpdate: UI events and the immediate panel
    virtual void render() {}            // after the UI
    virtual void endFrame() {}          // after end-of-frame destruction
    virtual void sceneUnloading() {}    // before the objects of the old scene are destroyed
};
