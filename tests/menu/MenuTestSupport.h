/*
 * Gives the menu tests one harness: it owns a test engine, loads a scene, steps frames, and reads
 * or clicks objects by path. Lookups that need an object throw when it is absent, which ends the
 * test with a clear message, while at() returns null for tests that expect absence. The path
 * constants below name the objects used most.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

// The real main menu scene (or any scene), stepped headless, with lookups by path that also
// reach inactive objects.
struct SceneTest {
    explicit SceneTest(const std::string& prefs = ":memory:") : t(prefs) {}

    // The scene is checked again after the frames, so a scene that moves on by itself needs a
    // small frame count. A failed ASSERT leaves this function but not the calling test.
    void load(int scene, int frames = 2) {
        ASSERT_TRUE(t.engine.LoadScene(scene));
        t.frames(frames);
        ASSERT_EQ(t.engine.activeScene(), scene);
    }

    Object* at(const std::string& path) const { return t.engine.objectAt(path); }
    Object& must(const std::string& path) const {
        Object* o = at(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& get(const std::string& path) const {
        T* c = must(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    // A missing path throws here and does not count as inactive; use at() to check that something
    // is gone.
    bool active(const std::string& path) const { return must(path).activeInHierarchy(); }
    std::string text(const std::string& path) const { return get<Text>(path).text; }

    // Taps a button as the player would; false when it is hidden or not interactable.
    bool click(const std::string& path) {
        bool clicked = get<Button>(path).Click();
        // The frame runs even after a refused click, so callers can check at once that nothing
        // changed.
        t.frames(1);
        return clicked;
    }

    // The default is a number the menu does not store, which makes a missing key visible in a
    // comparison.
    int prefInt(const std::string& key, int def = -999) { return t.engine.prefs().GetInt(key, def); }
    bool hasPref(const std::string& key) { return t.engine.prefs().HasKey(key); }

    // The names of the live children of an object.
    std::vector<std::string> children(const std::string& path) const {
        std::vector<std::string> names;
        for (auto& c : must(path).children())
            if (c->alive()) names.push_back(c->name);
        return names;
    }

    TestEngine t;
};

namespace menu_paths {
// Must stay first, because the paths below are built from it when the program starts.
inline const std::string kCanvas = "Menu Canvas";
inline const std::string kMainMenu = kCanvas + "/Main Menu";
inline const std::string kPrivacy = kCanvas + "/Privacy Panel";
inline const std::string kPolicyDocument = kCanvas + "/Policy Document";
inline const std::string kBalance = kCanvas + "/Gift Balance/Amount";
inline const std::string kAnchor = "Menu Stage/Statue Anchor";
inline const std::string kShowroom = kCanvas + "/Showroom";
inline const std::string kSleighSide = kShowroom + "/Sleigh Side";
inline const std::string kDeerSide = kShowroom + "/Reindeer Side";
inline const std::string kSleighPedestal = "Showroom Stage/Sleigh Stand/Sleigh Pedestal";
inline const std::string kDeerPedestal = "Showroom Stage/Reindeer Stand/Reindeer Pedestal";
inline const std::string kController = "Menu Controller";
}  // namespace menu_paths
