#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads/AdNetwork.h"

// Rewarded promotion cards: a picture, a title and a text on the ad screen for a set number of
// seconds, from content; a card may carry a web address, opened (through the application's
// address check, http and https only) when the player presses its button, never by itself.
//
//   {"frequencyCapSeconds": 20,
//    "cards": [{"picture": "Star", "pictureColor": "#F5C542", "title": "...", "text": "...",
//               "seconds": 8, "url": "https://..."}]}
//
// The card's look is the template "Ads/Card" ("Picture", "Title", "Text", "Link Button").
// A bad card is reported and left out; a bad address is reported and the card shown without it.
// Cards come in turn.
class PromoCardNetwork : public AdNetwork {
public:
    PromoCardNetwork(std::string name, std::string settings);

    const std::string& name() const override { return name_; }
    void initialise(Engine& engine) override;
    bool hasFill(const std::string& placement) const override { return !cards_.empty(); }
    double frequencyCapSeconds() const override { return capSeconds_; }
    std::unique_ptr<AdCreative> next(const std::string& placement) override;

    inline static const char* kCardTemplate = "Ads/Card";
    struct Card {
        std::string picture;
        glm::vec4 pictureColor{1.0f};
        std::string title, text, url;
        double seconds = 8;
    };
    const std::vector<Card>& cards() const { return cards_; }

private:
    std::string name_, settings_;
    double capSeconds_ = 20;
    std::vector<Card> cards_;
    size_t next_ = 0;
    Engine* engine_ = nullptr;
};
