#pragma once
#include <functional>
#include <memory>
#include <vector>

// A list of listeners told about one kind of event, in the order they connected. A listener
// connected while the signal is being told waits for the next time; one disconnected meanwhile
// is not told any more.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // `owner` (any address; none by default) names the listener for disconnect().
    void connect(Listener listener, const void* owner = nullptr) {
        listeners_.push_back({owner, std::make_shared<Listener>(std::move(listener))});
    }
    // Removes the listeners `owner` connected.
    void disconnect(const void* owner) {
        std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    void operator()(Args... args) const {
        std::vector<std::weak_ptr<Listener>> copy;
        for (const Entry& e : listeners_) copy.push_back(e.call);
        for (auto& weak : copy)
            if (auto call = weak.lock()) (*call)(args...);
    }

private:
    struct Entry {
        const void* owner;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners_;
};
