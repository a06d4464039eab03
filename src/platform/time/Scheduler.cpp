#include "platform/time/Scheduler.h"

#include <algorithm>

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    const Clock& c = h.promise().scheduler->clock();
    h.promise().wait = {Sequence::Wait::Scaled, c.scaledUs + secondsToUs(seconds), c.frame};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    const Clock& c = h.promise().scheduler->clock();
    h.promise().wait = {Sequence::Wait::Real, c.realUs + secondsToUs(seconds), c.frame};
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().wait = {Sequence::Wait::NextFrame, 0, h.promise().scheduler->clock().frame};
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::start(const Lifetime& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    h.promise().scheduler = this;
    // Listed before its first step, so that a step switching its owner off ends it too.
    size_t index = sequences_.size();
    sequences_.push_back({&owner, owner.liveness(), h, false});
    ++executing_;
    h.resume();  // runs at once up to its first wait
    --executing_;
    if (h.done()) sequences_[index].ended = true;
    sweep();
}

void Scheduler::stopAll(const Lifetime& owner) {
    for (auto& r : sequences_)
        if (r.owner == &owner) r.ended = true;
    if (executing_ == 0) sweep();
}

bool Scheduler::due(const Sequence::Wait& w) const {
    if (clock_.frame <= w.afterFrame) return false;
    switch (w.kind) {
        case Sequence::Wait::None:
        case Sequence::Wait::NextFrame: return true;
        case Sequence::Wait::Scaled: return clock_.scaledUs >= w.untilUs;
        case Sequence::Wait::Real: return clock_.realUs >= w.untilUs;
    }
    return true;
}

bool Scheduler::step(Sequence::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!step(p.child)) return false;
        p.child = {};  // the awaiting expression's temporary owns and frees it
        h.resume();
        return h.done();
    }
    if (!due(p.wait)) return false;
    h.resume();
    return h.done();
}

void Scheduler::resumeDue() {
    ++executing_;
    // Sequences started during this phase have already run their first step; they wait.
    size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i].ended || !sequences_[i].ownerLife->alive) continue;
        Sequence::Handle h = sequences_[i].root;
        if (step(h)) sequences_[i].ended = true;
    }
    --executing_;
    sweep();
}

void Scheduler::sweep() {
    if (executing_ != 0) return;
    auto dead = [](const Running& r) { return r.ended || !r.ownerLife->alive; };
    // Freeing a frame runs destructors of its locals, which may not start sequences;
    // take the dead ones out first so the vector is stable while we free.
    std::vector<Sequence::Handle> toFree;
    for (auto& r : sequences_)
        if (dead(r)) toFree.push_back(r.root);
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), dead), sequences_.end());
    for (auto h : toFree) h.destroy();
}

void Scheduler::delay(const Lifetime& owner, std::function<void()> call, int64_t delayUs) {
    delayed_.push_back({&owner, owner.liveness(), std::move(call), clock_.scaledUs + delayUs, clock_.frame});
}

void Scheduler::cancelDelayed(const Lifetime& owner) {
    for (auto& d : delayed_)
        if (d.owner == &owner) d.cancelled = true;
}

void Scheduler::runDueCalls() {
    // Calls scheduled while running are looked at next frame at the earliest.
    size_t count = delayed_.size();
    std::vector<size_t> ready;
    for (size_t i = 0; i < count; ++i) {
        auto& d = delayed_[i];
        if (!d.cancelled && d.ownerLife->alive && clock_.frame > d.afterFrame && clock_.scaledUs >= d.dueUs)
            ready.push_back(i);
    }
    std::stable_sort(ready.begin(), ready.end(),
                     [&](size_t a, size_t b) { return delayed_[a].dueUs < delayed_[b].dueUs; });
    for (size_t i : ready) {
        if (delayed_[i].cancelled || !delayed_[i].ownerLife->alive) continue;
        delayed_[i].cancelled = true;
        auto call = std::move(delayed_[i].call);
        call();
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return d.cancelled || !d.ownerLife->alive; }),
                   delayed_.end());
}

void Scheduler::clear() {
    for (auto& r : sequences_) r.ended = true;
    executing_ = 0;
    sweep();
    delayed_.clear();
}
