/*
 * Turns ad settings text into ordered pairs, checks their words and hands them to the ad service.
 * The key "next" takes an outcome word and other keys a fill word. Parsing ends with the check,
 * which needs no service, so an unknown network shows up only when the settings are applied.
 * Success is an empty string, failure a message.
 */
#include "app/AdSettings.h"

#include "platform/ads/AdService.h"

namespace {
// The comma operator assigns and then yields true; an unknown word leaves fill untouched, so read
// it only after a true result.
bool fillNamed(const std::string& word, AdService::Fill& fill) {
    if (word == "auto") return fill = AdService::Fill::Auto, true;
    if (word == "ready") return fill = AdService::Fill::Ready, true;
    if (word == "none") return fill = AdService::Fill::None, true;
    return false;
}
bool outcomeNamed(const std::string& word, AdService::Outcome& outcome) {
    if (word == "watch") return outcome = AdService::Outcome::Watch, true;
    if (word == "complete") return outcome = AdService::Outcome::Complete, true;
    if (word == "skip") return outcome = AdService::Outcome::Skip, true;
    return false;
}
}  // namespace

std::string checkAdSettings(const AdSettings& settings) {
    for (const auto& [key, value] : settings) {
        AdService::Fill fill;
        AdService::Outcome outcome;
        if (key.empty()) return "an ad setting needs a network name or \"next\"";
        // The key picks the vocabulary: house=ready passes, but next=ready fails because "ready"
        // is no outcome.
        if (key == "next" ? !outcomeNamed(value, outcome) : !fillNamed(value, fill))
            return key == "next" ? "next=" + value + ": the next ad can \"complete\", \"skip\" or \"watch\""
                                 : key + "=" + value + ": a network can be \"ready\", \"none\" or \"auto\"";
    }
    return {};
}

std::string parseAdSettings(const std::string& text, AdSettings& out) {
    size_t start = 0;
    // With <=, a trailing comma still yields a last, empty item, which is refused for lacking an
    // equals sign.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = item.find('=');
        if (eq == std::string::npos) return "\"" + item + "\": expected NETWORK=ready|none|auto or next=complete|skip|watch";
        // Splits at the first equals sign and appends to out, so pairs already there stay, even
        // when a later item fails.
        out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return checkAdSettings(out);
}

std::string applyAdSettings(const AdSettings& settings, AdService& ads) {
    for (const auto& [key, value] : settings) {
        AdService::Fill fill;
        AdService::Outcome outcome;
        if (key == "next" && outcomeNamed(value, outcome)) {
            ads.setNextOutcome(outcome);
        } else if (fillNamed(value, fill)) {
            // Returns at the first unknown network; pairs before it have already taken effect.
            if (!ads.network(key)) return "no ad network \"" + key + "\"";
            ads.setFill(key, fill);
        }
    }
    return {};
}
