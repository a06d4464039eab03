#pragma once
#include <memory>

// Shared by everything a weak handle can point at: the flag that the handle tests.
struct Liveness {
    bool alive = true;
};

// Something that can die while others still hold handles to it: objects, components. Whoever
// keeps a handle keeps the shared flag, never the thing itself.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<Liveness>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { life_->alive = false; }

    bool alive() const { return !dead_; }
    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    void markDead() {
        dead_ = true;
        life_->alive = false;
    }

private:
    std::shared_ptr<Liveness> life_;
    bool dead_ = false;  // mirrors life_->alive, without the extra indirection on hot paths
};
