#pragma once
#include <string>
#include <utility>
#include <vector>

class AdService;

// Decides what the ad networks do, for tests, scripted runs and checks: a network's readiness
// ("ready": an ad whenever asked, "none": never one, "auto": as its content and frequency cap
// say) and how the next shown ad ends ("complete" or "skip" once it has been drawn, "watch":
// as the player does). Given as `house=ready,next=skip` on the command line and as
// {"house": "ready", "next": "skip"} in a script.
using AdSettings = std::vector<std::pair<std::string, std::string>>;

// Empty when every word is one of the above, else what is wrong.
std::string checkAdSettings(const AdSettings& settings);
std::string parseAdSettings(const std::string& text, AdSettings& out);
// Applies them; empty, or the name of a network the service does not have.
std::string applyAdSettings(const AdSettings& settings, AdService& ads);
