#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Systems.h"
#include "menu/MenuTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Time.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleControlSettings.h"
#include "settings/GameSettings.h"

// Where each scene keeps its settings panel, its overlay and its background music.
struct PanelScene {
    int number;
    std::string box, overlay, music;
};
inline const PanelScene kMenu{1, "Menu Canvas/Settings Panel/Box", "Menu Canvas/Brightness Screen", "BackgroundMusic"};
inline const PanelScene kMission{2, "Canvas/SettingsDialog/Box", "Canvas/Brightness Screen", "PlayerSpawner/Music"};

// The real menu or mission scene with every system (null audio), on a store in a file, so that
// the game can be started again on what the last run saved.
struct SettingsTest : ::testing::Test {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("sleigh-settings-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    std::unique_ptr<SceneTest> game;
    PanelScene scene = kMenu;

    void SetUp() override { std::filesystem::remove(file); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove(file);
    }

    // Starts the game (again, after saving what the last run wrote) into `where`, with the store
    // as the last run left it plus what `preset` writes.
    void boot(const PanelScene& where = kMenu, const std::function<void(PrefStore&)>& preset = {}) {
        if (game) game->t.engine.prefs().Save();
        game.reset();
        game = std::make_unique<SceneTest>(file.string());
        addSystems(game->t.engine);
        scene = where;
        PrefStore& p = prefs();
        p.SetInt("privacypolicy", 1);
        p.SetInt("Tutorial", 1);  // a numbered level, should the mission open
        if (preset) preset(p);
        Log::clear();
        game->load(where.number, 1);
    }

    // As the player opens the panel: the menu's Settings button, or the mission's pause dialog.
    void openPanel() {
        if (scene.number == 1) {
            ASSERT_TRUE(game->click("Menu Canvas/Main Menu/Settings Button"));
        } else {
            ASSERT_TRUE(game->click("Canvas/SleighUi/PauseButton"));
            ASSERT_TRUE(game->click("Canvas/PauseDialog/Panel/SettingsButton"));
        }
        ASSERT_TRUE(active(scene.box));
    }

    PrefStore& prefs() { return game->t.engine.prefs(); }
    void frames(int n) { game->t.frames(n); }
    void seconds(double s) { game->t.seconds(s); }
    template <class T>
    T& get(const std::string& path) { return game->get<T>(path); }
    std::string inBox(const std::string& path) const { return scene.box + "/" + path; }
    bool active(const std::string& path) const { return game->active(path); }
    // Shown by its own flag, whether or not the panel around it is open.
    bool shown(const std::string& path) const { return game->must(path).activeSelf(); }

    GameSettings& settings() { return get<GameSettings>("GameSettings"); }
    Slider& slider(const char* name) { return get<Slider>(inBox(name)); }
    Graphic& overlay() { return get<Image>(scene.overlay); }
    AudioSource& music() { return get<AudioSource>(scene.music); }
    std::string controllerName() { return game->text(inBox("Controller Name")); }
    bool click(const std::string& inPanel) { return game->click(inBox(inPanel)); }

    // The level icon shown: 0 muted to 3 high; -1 unless exactly one shows.
    int icon() {
        const char* names[] = {"SpeakerMuted", "SpeakerLow", "SpeakerMedium", "SpeakerHigh"};
        int shown = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (this->shown(inBox(std::string("Volume Icons/") + names[i]))) shown = i, ++count;
        return count == 1 ? shown : -1;
    }
    bool musicHeard() {
        for (const std::string& clip : game->t.engine.system<AudioSystem>()->takeClipsHeard())
            if (clip.rfind("Music/", 0) == 0) return true;
        return false;
    }
    int settingsLines() {
        int n = 0;
        for (const std::string& line : Log::lines()) n += line.rfind("Settings: ", 0) == 0;
        return n;
    }
};
