#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Systems.h"
#include "mission/GameManager.h"
#include "mission/MissionController.h"
#include "mission/MissionRecord.h"
#include "platform/ads/AdService.h"
#include "platform/alert/AlertDialog.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/wallet/CoinWallet.h"
#include "rewards/AdController.h"
#include "support/TestEngine.h"

// The game's real scenes, headless, with every system, the real ad networks and a network
// route; ads end as a test decides, through the service's own settings.
struct Rewards : ::testing::Test {
    Rewards() {
        addSystems(t.engine);
        Application::setInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
        Application::setLaunchBrowser(false);
        prefs().SetInt("privacypolicy", 1);
    }

    PrefStore& prefs() { return t.engine.prefs(); }
    AdService& ads() { return AdService::get(); }

    void load(int scene, int frames = 2) {
        ASSERT_TRUE(t.engine.LoadScene(scene));
        t.frames(frames);
    }
    void playLevel(int level) {
        prefs().SetInt("Tutorial", 1);
        prefs().SetInt("LS", level - 1);
        load(2);
    }

    Object* at(const std::string& path) { return t.engine.objectAt(path); }
    bool active(const std::string& path) {
        Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        Object* o = at(path);
        Text* label = o ? o->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no text at " + path + ">";
    }
    // Taps a button as the player would, then lets a frame pass.
    bool click(const std::string& path) {
        Object* o = at(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        bool clicked = b && b->Click();
        t.frames(1);
        return clicked;
    }

    // Both networks as given, the next ad ending as given.
    void networks(AdService::Fill house, AdService::Fill cards) {
        ads().setFill(AdController::firstNetwork, house);
        ads().setFill(AdController::secondNetwork, cards);
    }
    // Lets the ad on screen run out the way it was set to, and its event arrive.
    void settle() {
        for (int i = 0; i < 2000 && ads().showing(); ++i) t.frames(1);
        t.frames(2);
    }

    // The alerts that came up since the last call, as "title|message".
    std::vector<std::string> alerts() {
        std::vector<std::string> out;
        const auto& lines = Log::lines();
        for (size_t i = seen_; i < lines.size(); ++i)
            if (lines[i].rfind("Alert: ", 0) == 0) out.push_back(lines[i].substr(7));
        seen_ = lines.size();
        while (AlertDialog::showing()) AlertDialog::dismiss();  // the player answers each
        for (size_t i = seen_; i < Log::lines().size(); ++i)
            if (Log::lines()[i].rfind("Alert: ", 0) == 0) out.push_back(Log::lines()[i].substr(7));
        seen_ = Log::lines().size();
        return out;
    }

    TestEngine t;

private:
    size_t seen_ = 0;
};

// How an alert's line reads in the log.
inline std::string alertLine(const std::string& title, const std::string& message) {
    return "\"" + title + "\" \"" + message + "\"";
}
