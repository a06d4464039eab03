#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

class Component;
struct Clock;

// Runs the timed sequences and delayed calls of every component, once a frame.
class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();

    void start(Component& owner, Sequence sequence);
    void stopAll(const Component& owner);  // ends them; frames are freed once none is running
    void resumeDue();                      // the frame's sequence phase
    size_t running() const { return sequences_.size(); }

    void delay(Component& owner, std::function<void()> call, int64_t delayUs);
    void cancelDelayed(const Component& owner);
    void runDueCalls();  // the frame's delayed-call phase

    void clear();  // drops everything (engine shutdown)

private:
    struct Running {
        const Component* owner;
        std::shared_ptr<Liveness> ownerLife;
        Sequence::Handle root;
        bool ended = false;
    };
    struct Delayed {
        const Component* owner;
        std::shared_ptr<Liveness> ownerLife;
        std::function<void()> call;
        int64_t dueUs;
        int64_t afterFrame;
        bool cancelled = false;
    };

    bool due(const Sequence::Wait& wait) const;
    bool step(Sequence::Handle h);  // true when the sequence has finished
    void sweep();

    Clock& clock_;
    std::vector<Running> sequences_;
    std::vector<Delayed> delayed_;
    int executing_ = 0;
};
