#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

// The game's own rewarded videos, made by the engine as they play: a camera flies through a
// piece of scenery (a template) along its path, with captions, for a set number of seconds.
// Its settings file:
//
//   {"frequencyCapSeconds": 45,
//    "videos": [{"scenery": "Ads/Flythrough", "seconds": 15, "lookAhead": 30,
//                "captions": [{"at": 0, "text": "..."}, ...]}]}
//
// The scenery holds a "Camera" (with its Camera, drawn over the game's own) and a "Camera Path"
// whose children are the points it flies through, in order; a SceneSettings in it sets the
// video's sky and fog, given back when the video ends. Videos play in turn.
class HouseVideoNetwork : public AdNetwork {
public:
    HouseVideoNetwork(std::string name, std::string settings);

    const std::string& name() const override { return name_; }
    void initialise(Engine& engine) override;
    bool hasFill(const std::string& placement) const override { return !videos_.empty(); }
    double frequencyCapSeconds() const override { return capSeconds_; }
    std::unique_ptr<AdCreative> next(const std::string& placement) override;

    struct Caption {
        double at = 0;
        std::string text;
    };
    struct Video {
        std::string scenery;
        double seconds = 15;
        double lookAhead = 30;
        std::vector<Caption> captions;
    };
    const std::vector<Video>& videos() const { return videos_; }

private:
    std::string name_, settings_;
    double capSeconds_ = 45;
    std::vector<Video> videos_;
    size_t next_ = 0;
    Engine* engine_ = nullptr;
};
