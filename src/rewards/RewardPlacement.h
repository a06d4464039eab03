#pragma once
#include <optional>
#include <string>

// The tag of a rewarded ad: it goes to the advertising service with the request and comes back
// with the event that ends the ad, and alone decides the reward.
enum class RewardPlacement { Default, GameOver, ItemStore };

const char* placementName(RewardPlacement placement);
std::optional<RewardPlacement> placementNamed(const std::string& name);
