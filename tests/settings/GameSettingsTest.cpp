#include <bit>
#include <climits>
#include <cmath>
#include <optional>

#include "SettingsFixture.h"
#include "platform/vehicle/VehiclePackage.h"

namespace {
MobileControl packageChoice() { return VehicleControlSettings::mobileControl(); }

// The same value of the same type under `key` in both stores (or absent from both).
bool sameValue(const PrefStore& a, const PrefStore& b, const char* key) {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return a.HasKey(key) == b.HasKey(key) && a.GetInt(key, INT32_MIN) == b.GetInt(key, INT32_MIN) &&
           bits(a.GetFloat(key, -0.0f)) == bits(b.GetFloat(key, -0.0f)) && a.GetString(key, "-") == b.GetString(key, "-");
}
}  // namespace

TEST_F(SettingsTest, FirstStartPlaysAtNineTenthsWithMusicNoDarkeningAndTouch) {
    for (const PanelScene& where : {kMenu, kMission}) {
        SCOPED_TRACE(where.number);
        std::filesystem::remove(file);
        boot(where);
        seconds(0.3);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
        EXPECT_FLOAT_EQ(slider("Volume Slider").value, 0.9f);
        EXPECT_EQ(icon(), 3);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_TRUE(musicHeard());
        EXPECT_TRUE(shown(inBox("Music Button/On")));
        EXPECT_TRUE(active(scene.overlay));
        EXPECT_FLOAT_EQ(overlay().alpha(), 0.0f);
        EXPECT_EQ(controllerName(), "Touch");
        EXPECT_EQ(packageChoice(), MobileControl::TouchButtons);
        for (const char* key : {"Sound", "Music", "Brightness", "Controller"})
            EXPECT_FALSE(prefs().HasKey(key)) << key << ": opening the panel writes nothing";
        EXPECT_EQ(settingsLines(), 0);
    }
}

TEST_F(SettingsTest, TheMenusSettingsButtonOpensThePanelAndBackClosesIt) {
    boot();
    EXPECT_FALSE(active("Menu Canvas/Settings Panel"));
    ASSERT_TRUE(game->click("Menu Canvas/Main Menu/Settings Button"));
    EXPECT_TRUE(active("Menu Canvas/Settings Panel"));
    ASSERT_TRUE(click("Back Button"));
    EXPECT_FALSE(active("Menu Canvas/Settings Panel"));
}

// The icon for each volume the slider passes through: 0.75 and up high, from 0.4 medium, from 0.1
// low, 0 muted, and anything just above silence leaves the icon as it was.
TEST_F(SettingsTest, TheLevelIconFollowsTheVolumeAtItsExactThresholds) {
    boot();
    struct Step {
        float volume;
        int icon;
    } walk[] = {{0.75f, 3}, {0.05f, 3}, {0.7499f, 2}, {0.4f, 2}, {0.0999f, 2}, {0.3999f, 1}, {0.1f, 1},
                {0.0f, 0},  {0.05f, 0}, {0.09f, 0},    {1.0f, 3}};
    for (const Step& s : walk) {
        SCOPED_TRACE(s.volume);
        slider("Volume Slider").setValue(s.volume);
        EXPECT_EQ(icon(), s.icon);
        EXPECT_FLOAT_EQ(AudioListener::volume(), s.volume);
        EXPECT_FLOAT_EQ(prefs().GetFloat("Sound", -1), s.volume);
    }
    // Created on a volume just above silence, the panel shows the icon the scene starts with.
    boot(kMenu, [](PrefStore& p) { p.SetFloat("Sound", 0.05f); });
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.05f);
    EXPECT_EQ(icon(), 1);
}

// Value 2 is "Steering" when picked and "SteeringWheel" on every later panel; each choice also
// reaches the vehicle package, there and then and when the game starts again.
TEST_F(SettingsTest, EachControllerHasItsLabelWhenChosenAndWhenThePanelIsCreated) {
    struct Case {
        const char* button;
        int value;
        const char* chosen;
        const char* created;
    } cases[] = {{"Tilt Button", 1, "Gyro", "Gyro"}, {"Wheel Button", 2, "Steering", "SteeringWheel"},
                 {"Joystick Button", 3, "Joystick", "Joystick"}, {"Touch Button", 0, "Touch", "Touch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        boot();
        openPanel();
        ASSERT_TRUE(click(std::string("Controller Buttons/") + c.button));
        EXPECT_EQ(controllerName(), c.chosen);
        EXPECT_EQ(prefs().GetInt("Controller", -1), c.value);
        EXPECT_EQ(int(packageChoice()), c.value);
        game->load(1);  // a new panel in the same run
        EXPECT_EQ(controllerName(), c.created);
        boot(kMission);  // the next run: the mission drives with the saved choice
        EXPECT_EQ(controllerName(), c.created);
        EXPECT_EQ(int(packageChoice()), c.value);
    }
}

TEST_F(SettingsTest, WithoutTheVehicleControllerChoiceTheButtonsChangeAndSaveNothing) {
    boot();
    openPanel();
    GameSettings& s = settings();
    s.ControllersForVehicleBool = false;
    get<Text>(inBox("Controller Name")).text = "as the scene left it";
    for (const char* button : {"Controller Buttons/Wheel Button", "Controller Buttons/Joystick Button"})
        EXPECT_TRUE(click(button));
    s.SetMobileController(1);
    s.ControlText();
    EXPECT_EQ(controllerName(), "as the scene left it");
    EXPECT_FALSE(prefs().HasKey("Controller"));
    EXPECT_EQ(packageChoice(), MobileControl::TouchButtons);
    // With the choice on, a number outside 0 to 3 is no choice either.
    s.ControllersForVehicleBool = true;
    for (int bad : {-1, 4, 1000}) s.SetMobileController(bad);
    EXPECT_FALSE(prefs().HasKey("Controller"));
    EXPECT_EQ(controllerName(), "as the scene left it");
}

TEST_F(SettingsTest, TheMusicButtonPressedTwiceEndsWhereItBegan) {
    for (const PanelScene& where : {kMenu, kMission}) {
        SCOPED_TRACE(where.number);
        std::filesystem::remove(file);
        boot(where);
        openPanel();
        ASSERT_TRUE(click("Music Button"));
        EXPECT_FALSE(music().isPlaying());
        EXPECT_EQ(prefs().GetInt("Music", -1), 0);
        EXPECT_FALSE(shown(inBox("Music Button/On")));
        ASSERT_TRUE(click("Music Button"));
        EXPECT_TRUE(music().isPlaying());
        EXPECT_EQ(prefs().GetInt("Music", -1), 1);
        EXPECT_TRUE(shown(inBox("Music Button/On")));
    }
}

// A player who turned the music off never hears it start, in the menu or in a mission.
TEST_F(SettingsTest, MusicSavedOffIsSilentFromTheFirstFrame) {
    for (const PanelScene& where : {kMenu, kMission}) {
        SCOPED_TRACE(where.number);
        boot(where, [](PrefStore& p) { p.SetInt("Music", 0); });
        EXPECT_FALSE(music().isPlaying());
        EXPECT_FALSE(shown(inBox("Music Button/On")));
        seconds(2);
        EXPECT_FALSE(musicHeard());
        // Its object switched off and on again does not start it behind the panel's back.
        music().gameObject().SetActive(false);
        music().gameObject().SetActive(true);
        seconds(1);
        EXPECT_FALSE(musicHeard());
    }
}

// The fade runs on real time: it ends on time with the game paused, whether the panel was just
// created or the player moved the slider.
TEST_F(SettingsTest, TheBrightnessFadeCompletesWhileTheGameIsPaused) {
    for (const PanelScene& where : {kMenu, kMission}) {
        SCOPED_TRACE(where.number);
        boot(where, [](PrefStore& p) { p.SetFloat("Brightness", 0.4f); });
        Time::setTimeScale(0);
        seconds(0.2);
        EXPECT_FLOAT_EQ(overlay().alpha(), 0.4f);
        EXPECT_FLOAT_EQ(slider("Brightness Slider").value, 0.4f);

        slider("Brightness Slider").setValue(0.6f);
        EXPECT_FLOAT_EQ(prefs().GetFloat("Brightness", -1), 0.6f);
        frames(4);  // with the step taken at once, 0.1 s of the 0.2 s fade
        EXPECT_NEAR(overlay().alpha(), 0.5f, 1e-4f);
        frames(6);
        EXPECT_FLOAT_EQ(overlay().alpha(), 0.6f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        Time::setTimeScale(1);
    }
}

// Whatever a damaged or hand-edited store holds: a sane value shown and applied, one line in the
// log, nothing written back at creation.
TEST_F(SettingsTest, BadStoredValuesGiveASaneValueAndOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> store;
        float volume, brightness;
        const char* label;
        bool music;
        const char* logged;
    } cases[] = {
        {"volume above 1", [](PrefStore& p) { p.SetFloat("Sound", 1.7f); }, 1, 0, "Touch", true, "\"Sound\" holds 1.7"},
        {"volume below 0", [](PrefStore& p) { p.SetFloat("Sound", -0.2f); }, 0, 0, "Touch", true, "\"Sound\" holds -0.2"},
        {"volume not a number", [](PrefStore& p) { p.SetFloat("Sound", NAN); }, 0.9f, 0, "Touch", true, "\"Sound\" is not"},
        {"volume as an int", [](PrefStore& p) { p.SetInt("Sound", 1); }, 0.9f, 0, "Touch", true, "\"Sound\" holds a value of"},
        {"infinite darkness", [](PrefStore& p) { p.SetFloat("Brightness", INFINITY); }, 0.9f, 0.8f, "Touch", true,
         "\"Brightness\" holds inf, outside 0 to 0.8; using 0.8"},
        {"darkness past the slider's end", [](PrefStore& p) { p.SetFloat("Brightness", 0.9f); }, 0.9f, 0.8f, "Touch", true,
         "\"Brightness\" holds 0.9, outside 0 to 0.8; using 0.8"},
        {"darkness not a number", [](PrefStore& p) { p.SetFloat("Brightness", NAN); }, 0.9f, 0, "Touch", true,
         "\"Brightness\" is not"},
        {"darkness as a string", [](PrefStore& p) { p.SetString("Brightness", "dark"); }, 0.9f, 0, "Touch", true,
         "\"Brightness\" holds a value of"},
        {"controller 7", [](PrefStore& p) { p.SetInt("Controller", 7); }, 0.9f, 0, "Touch", true, "\"Controller\" holds 7"},
        {"controller -3", [](PrefStore& p) { p.SetInt("Controller", -3); }, 0.9f, 0, "Touch", true, "\"Controller\" holds -3"},
        {"controller as a float", [](PrefStore& p) { p.SetFloat("Controller", 2.0f); }, 0.9f, 0, "Touch", true,
         "\"Controller\" holds a value of"},
        {"music 5", [](PrefStore& p) { p.SetInt("Music", 5); }, 0.9f, 0, "Touch", true, "\"Music\" holds 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        boot(kMenu, c.store);
        seconds(0.3);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
        EXPECT_FLOAT_EQ(slider("Volume Slider").value, c.volume);
        EXPECT_FLOAT_EQ(overlay().alpha(), c.brightness);
        EXPECT_FLOAT_EQ(slider("Brightness Slider").value, c.brightness);
        EXPECT_EQ(controllerName(), c.label);
        EXPECT_EQ(packageChoice(), MobileControl::TouchButtons);
        EXPECT_EQ(music().isPlaying(), c.music);
        ASSERT_EQ(settingsLines(), 1);
        PrefStore asWritten(":memory:");
        c.store(asWritten);
        for (const char* key : {"Sound", "Music", "Brightness", "Controller"})
            EXPECT_TRUE(sameValue(prefs(), asWritten, key)) << key << " was written at creation";
        bool found = false;
        for (const std::string& line : Log::lines()) found |= line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.logged;
    }
}

TEST_F(SettingsTest, NothingThePanelWritesIsOutOfRange) {
    boot();
    Slider& volume = slider("Volume Slider");
    Slider& darkness = slider("Brightness Slider");
    for (float wild : {5.0f, -1.0f, NAN, INFINITY, 0.5f}) {
        SCOPED_TRACE(wild);
        volume.setValue(wild);
        darkness.setValue(wild);
        for (const char* key : {"Sound", "Brightness"}) {
            float v = prefs().GetFloat(key, -1);
            EXPECT_TRUE(v >= 0 && v <= 1) << key << " = " << v;
        }
        EXPECT_TRUE(AudioListener::volume() >= 0 && AudioListener::volume() <= 1);
    }
}
