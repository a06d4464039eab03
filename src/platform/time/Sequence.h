#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

class Scheduler;

// A timed sequence: a coroutine owned by a component that waits between its steps.
//
//     Sequence MissionController::CountDown() {
//         while (timeOn) { ...; co_await WaitForSeconds(1); }
//     }
//
// Write sequences as member functions or as free functions taking parameters by value.
class Sequence {
public:
    struct Wait {
        enum Kind { None, NextFrame, Scaled, Real } kind = None;
        int64_t untilUs = 0;
        int64_t afterFrame = 0;  // never resumes in the frame that started the wait
    };

    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // the nested sequence being awaited
        Scheduler* scheduler = nullptr;             // runs it; its waits read this clock
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a nested sequence: it runs at once up to its first wait; the parent goes on
    // in the same frame once it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent) {
        handle_.promise().scheduler = parent.promise().scheduler;
        handle_.resume();
        if (handle_.done()) return false;
        parent.promise().child = handle_;
        return true;
    }
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    explicit WaitRealtime(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
