#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace physics {

// Which pairs of colliders touch, from one physics step to the next: what entered, stayed and left.
class TriggerTracker {
public:
    using Pair = uint64_t;
    static Pair pair(unsigned a, unsigned b) {
        return a < b ? (Pair(a) << 32) | b : (Pair(b) << 32) | a;
    }
    static unsigned first(Pair p) { return unsigned(p >> 32); }
    static unsigned second(Pair p) { return unsigned(p & 0xffffffffu); }

    // The pairs touching after this step, in any order, duplicates allowed (the list is reused).
    void update(std::vector<Pair>& touching);
    const std::vector<Pair>& entered() const { return entered_; }
    const std::vector<Pair>& stayed() const { return stayed_; }
    const std::vector<Pair>& left() const { return left_; }
    size_t touching() const { return previous_.size(); }
    void clear();

private:
    std::vector<Pair> previous_, entered_, stayed_, left_;
};

}  // namespace physics
