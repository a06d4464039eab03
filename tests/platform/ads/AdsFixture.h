#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

// An ad that only fills the screen for `length` seconds (or fails to open).
struct StillAd : AdCreative {
    double length = 2;
    bool fails = false;
    StillAd(double length, bool fails) : length(length), fails(fails) {}
    double seconds() const override { return length; }
    bool open(AdScreen&, std::string& error) override {
        if (fails) error = "the ad broke";
        return !fails;
    }
};

// A network that always has such an ad.
struct StillNetwork : AdNetwork {
    std::string id;
    double length = 2, cap = 30;
    bool fails = false;
    explicit StillNetwork(std::string id) : id(std::move(id)) {}
    const std::string& name() const override { return id; }
    void initialise(Engine&) override {}
    bool hasFill(const std::string&) const override { return true; }
    double frequencyCapSeconds() const override { return cap; }
    std::unique_ptr<AdCreative> next(const std::string&) override { return std::make_unique<StillAd>(length, fails); }
};

// The real service with the game's two networks (and a still one, "test"), initialised and
// loaded, its events recorded with the frame they arrived in.
struct AdsFixture : ::testing::Test {
    struct Heard {
        bool completed;
        std::string network, placement;
        int64_t frame;
    };

    AdsFixture() {
        addSystems(t.engine);
        auto network = std::make_unique<StillNetwork>("test");
        still = network.get();
        ads().addNetwork(std::move(network));
        ads().Initialise();
        ads().LoadRewardedAd();
        ads().RewardedAdCompleted.connect([this](const std::string& n, const std::string& p) { heard.push_back({true, n, p, frame()}); });
        ads().RewardedAdSkipped.connect([this](const std::string& n, const std::string& p) { heard.push_back({false, n, p, frame()}); });
    }

    AdService& ads() { return AdService::get(); }
    int64_t frame() { return t.engine.frameCount(); }
    Object* at(const std::string& path) { return t.engine.objectAt(path); }
    std::string text(const std::string& path) {
        Object* o = at(path);
        Text* label = o ? o->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no text at " + path + ">";
    }
    bool tap(const std::string& path) {
        Object* o = at(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->Click();
    }
    // Frames until the ad on screen has ended (at most `limit`); the frame it ended in.
    int64_t runUntilEnded(int limit = 2000) {
        for (int i = 0; i < limit && ads().showing(); ++i) t.frames(1);
        return frame();
    }

    TestEngine t;
    StillNetwork* still = nullptr;
    std::vector<Heard> heard;
};
