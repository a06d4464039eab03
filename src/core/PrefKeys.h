#pragma once
#include <string>

// Every key the game keeps in the preference store, with its type and the value a reader
// assumes when the key is absent. Keys are case-sensitive.
namespace PrefKeys {

struct IntKey {
    const char* name;
    int absent;
};
struct FloatKey {
    const char* name;
    float absent;
};
struct StringKey {
    const char* name;
    const char* absent;
};

// Zero-based index of the level to play; the mission loads "Levels/" + (LS + 1).
inline constexpr IntKey LS{"LS", 0};
// 0 (and absent): the next mission plays the tutorial; any other value a numbered level.
inline constexpr IntKey Tutorial{"Tutorial", 0};
// "Day" or "Night": sky of the next mission.
inline constexpr StringKey Skybox{"Skybox", "Night"};
// 4 x reindeer index + sleigh index, 0..11.
inline constexpr IntKey Sleigh{"Sleigh", 0};
inline constexpr IntKey CurrentDeerCharacterIndex{"CurrentDeerCharacterIndex", 0};
inline constexpr IntKey CurrentCharacterIndex{"CurrentCharacterIndex", 0};
// 0: consent not given; 1: accepted.
inline constexpr IntKey PrivacyPolicy{"privacypolicy", 0};
// Master volume 0..1; absent reads as the settings panel's default volume.
inline constexpr FloatKey Sound{"Sound", 0.9f};
inline constexpr IntKey Music{"Music", 1};
inline constexpr FloatKey Brightness{"Brightness", 0.0f};
// 0 touch buttons, 1 tilt, 2 steering wheel, 3 joystick.
inline constexpr IntKey Controller{"Controller", 0};
// The desktop's display settings: 1 fullscreen, 0 a window; the frame-rate cap, 30, 60 or 0
// (uncapped); the UI's size in percent, 100, 110 or 115 (the most the layouts have room for).
inline constexpr IntKey DisplayFullscreen{"DisplayFullscreen", 0};
inline constexpr IntKey DisplayFrameCap{"DisplayFrameCap", 60};
inline constexpr IntKey DisplayUiScale{"DisplayUiScale", 100};
// Item shop: shown item, owned items W1..W5, points, and the points figure nothing writes.
inline constexpr IntKey V{"V", 0};
inline constexpr IntKey C{"C", 0};
inline constexpr IntKey Stars{"Stars", 0};
inline std::string ShopItemKey(int item) { return "W" + std::to_string(item); }

}  // namespace PrefKeys

// Reads and writes through the current engine's store, at the moment of use.
namespace Prefs {
int Get(const PrefKeys::IntKey& key);
float Get(const PrefKeys::FloatKey& key);
std::string Get(const PrefKeys::StringKey& key);
void Set(const PrefKeys::IntKey& key, int value);
void Set(const PrefKeys::FloatKey& key, float value);
void Set(const PrefKeys::StringKey& key, const std::string& value);
// A starting value: written only where the key holds nothing, in this run or in the saved game
// (which may not have been readable yet), so it never replaces a value the player has.
void SetIfAbsent(const PrefKeys::IntKey& key, int value);
bool Has(const char* key);
void Save();
}  // namespace Prefs
