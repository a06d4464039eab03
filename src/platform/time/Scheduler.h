#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Lifetime.h"
#include "platform/time/Sequence.h"

// Runs the timed sequences and delayed calls of their owners (components), once a frame, on the
// clock it is given. Waits read that clock through the sequence they suspend.
class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();

    void start(const Lifetime& owner, Sequence sequence);
    void stopAll(const Lifetime& owner);  // ends them; frames are freed once none is running
    void resumeDue();                      // the frame's sequence phase
    size_t running() const { return sequences_.size(); }

    void delay(const Lifetime& owner, std::function<void()> call, int64_t delayUs);
    void cancelDelayed(const Lifetime& owner);
    void runDueCalls();  // the frame's delayed-call phase

    void clear();  // drops everything (engine shutdown)
    const Clock& clock() const { return clock_; }

private:
    struct Running {
        const Lifetime* owner;
        std::shared_ptr<Liveness> ownerLife;
        Sequence::Handle root;
        bool ended = false;
    };
    struct Delayed {
        const Lifetime* owner;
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
