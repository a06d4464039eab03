/*
 * Sorts the new list of pairs and compares it with the last one in linear passes: {1, 2} followed
 * by {2, 3} gives 3 entered, 2 stayed and 1 left.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

namespace physics {

void TriggerTracker::update(std::vector<Pair>& touching) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    entered_.clear();
    stayed_.clear();
    left_.clear();
    std::set_difference(touching.begin(), touching.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_));
    std::set_intersection(touching.begin(), touching.end(), previous_.begin(), previous_.end(),
                          std::back_inserter(stayed_));
    std::set_difference(previous_.begin(), previous_.end(), touching.begin(), touching.end(),
                        std::back_inserter(left_));
    // Keeps the sorted list for the next comparison and hands the caller the old buffer to refill.
    previous_.swap(touching);
}

void TriggerTracker::clear() {
    // Forgotten pairs are not reported as left; if still touching, they enter again.
    previous_.clear();
    entered_.clear();
    stayed_.clear();
    left_.clear();
}

}  // namespace physics
