/*
 * Converts placements to text tags and back, with the names written in one place so that both
 * directions agree.
 */
#include "rewards/RewardPlacement.h"

const char* placementName(RewardPlacement placement) {
    switch (placement) {
        case RewardPlacement::Default: return "Default";
        case RewardPlacement::GameOver: return "GameOver";
        case RewardPlacement::ItemStore: return "ItemStore";
    }
    return "";
}

std::optional<RewardPlacement> placementNamed(const std::string& name) {
    // The match is exact, including case. A new placement must join this list, or its tag is not
    // recognised on return.
    for (auto p : {RewardPlacement::Default, RewardPlacement::GameOver, RewardPlacement::ItemStore})
        if (name == placementName(p)) return p;
    return std::nullopt;
}
