#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Signal.h"
#include "platform/object/Object.h"
#include "platform/object/Registry.h"
#include "platform/object/SceneSource.h"
#include "platform/object/System.h"
#include "platform/object/Time.h"
#include "platform/time/Scheduler.h"

class ContentLibrary;
class PrefStore;
class AsyncSceneLoad;

namespace engine_slots {
size_t next();
// A small number per type, the same in every engine, for finding systems without hashing.
template <class S>
size_t of() {
    static const size_t slot = next();
    return slot;
}
}  // namespace engine_slots

// The runtime: owns the scene's objects, runs the lifecycle and the frame, holds the clocks.
// Everything else (content, preferences, input, rendering, physics, audio) is a system the
// program adds after creating the engine. One engine is current at a time; game code reaches it
// through the free functions below.
class Engine {
public:
    struct Config {
        uint32_t seed = 0;     // of the random source
        bool headless = true;  // no window, no audio device: systems pick their null backends
    };

    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current() { return *current_; }
    static bool exists() { return current_ != nullptr; }

    // One frame of `dtSeconds` real time, in the contract's order.
    void Frame(double dtSeconds);

    // Objects.
    Object& CreateObject(const std::string& name, Object* parent = nullptr);
    void Destroy(Object& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;
    Object* Find(const std::string& nameOrPath) const;
    Object* objectAt(std::string_view path) const;  // "Root/Child/...", active or not
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // Scenes, by build number ("scenes/N").
    bool LoadScene(int number);  // applied at the start of the next frame; false when unknown
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    int activeScene() const { return activeScene_; }
    std::string activeSceneName() const { return activeSceneName_; }
    bool sceneExists(int number) const;
    bool sceneLoadPending() const { return pendingScene_ >= 0 || asyncLoad_ != nullptr; }
    float sceneLoadProgress() const;  // for the loading screen; 1 when nothing loads

    // Templates by resource path ("Levels/3"); nullptr when the path finds nothing.
    Object* Instantiate(const std::string& resourcePath, Object* parent = nullptr);
    void setSceneSource(SceneSource* source) { scenes_ = source; }

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    std::mt19937& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    const Config& config() const { return config_; }

    // Systems: added once at start-up, found by type. Any type may be added; those derived from
    // System also take part in the frame, in the order they were added.
    template <class S>
    S& addSystem(std::unique_ptr<S> system);
    template <class S>
    S* system() const;
    // Per-engine state of a package that needs no part in the frame (a setting, the list of its
    // live controls, the game's hooks): made on first use, gone with the engine.
    template <class S>
    S& state();

    // Shortcuts to the systems every program adds (see app/Systems.h).
    ContentLibrary& content() const { return need<ContentLibrary>("content"); }
    PrefStore& prefs() const { return need<PrefStore>("preference store"); }

    // The window gained (true) or lost (false) the player's attention.
    Signal<bool> focusChanged;

    // Lifecycle plumbing used by Object, Component and the content loader.
    void componentAdded(Component& component);
    void beginBatch() { ++batchDepth_; }
    void endBatch();  // wakes everything created inside the batch
    void activated(Component& component);
    void deactivated(Component& component);
    int64_t frameCount() const { return clock_.frame; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    struct Owned {
        virtual ~Owned() = default;
        size_t slot = 0;
        System* hooks = nullptr;
    };
    template <class S>
    struct OwnedBy : Owned {
        std::unique_ptr<S> held;
    };
    template <class S>
    S& need(const char* what) const;
    [[noreturn]] static void missing(const char* what);

    friend class Object;
    static void flushDenormals();
    void applySceneLoad();
    void runStarts();
    template <class F>
    void eachComponent(std::vector<Component*>& list, unsigned step, F&& call);
    void mergeAdded();
    void destroyQueued();
    void destroyNow(Object& object);
    void collectFind(const Object& o, const std::string& tag, std::vector<Object*>& out) const;
    static bool runsBefore(const Component* a, const Component* b);

    static inline Engine* current_ = nullptr;
    Config config_;
    Clock clock_;
    Scheduler scheduler_;
    std::mt19937 random_;
    ComponentRegistry registry_;
    SceneSource* scenes_ = nullptr;
    std::vector<void*> slots_;                   // by engine_slots::of<S>(): the S added
    std::vector<System*> systems_;               // those with a part in the frame, in order
    std::vector<std::unique_ptr<Owned>> owned_;  // in the order added; freed in reverse

    std::vector<std::unique_ptr<Object>> roots_;
    // Every live component, sorted by execution order and then creation; and one list per
    // per-frame step, which drops the components that turn out not to use that step.
    std::vector<Component*> components_;
    std::vector<Component*> fixedList_, updateList_, lateList_, guiList_;
    std::vector<Component*> added_;       // joins components_ between phases
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    struct DelayedDestroy {
        Ref<Object> object;
        int64_t dueUs;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Object*> queuedObjects_;       // destroyed this frame, freed at its end
    std::vector<Component*> queuedComponents_;
    long long nextSerial_ = 0;
    int batchDepth_ = 0;
    bool inPhase_ = false;

    int activeScene_ = -1;
    std::string activeSceneName_;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    bool quit_ = false;
};

// A scene load in the background; activation waits until it is allowed.
class AsyncSceneLoad {
public:
    float progress = 0.0f;  // holds at exactly 0.9 until activation is allowed
    bool allowSceneActivation = false;
    bool isDone = false;
    int number = -1;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto& root : roots_)
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class S>
S& Engine::addSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    auto owned = std::make_unique<OwnedBy<S>>();
    owned->slot = engine_slots::of<S>();
    if (slots_.size() <= owned->slot) slots_.resize(owned->slot + 1, nullptr);
    slots_[owned->slot] = &ref;
    if constexpr (std::is_base_of_v<System, S>) {
        owned->hooks = &ref;
        systems_.push_back(&ref);
    }
    owned->held = std::move(system);
    owned_.push_back(std::move(owned));
    return ref;
}

template <class S>
S* Engine::system() const {
    size_t slot = engine_slots::of<S>();
    return slot < slots_.size() ? static_cast<S*>(slots_[slot]) : nullptr;
}

template <class S>
S& Engine::state() {
    if (S* s = system<S>()) return *s;
    return addSystem(std::make_unique<S>());
}

template <class S>
S& Engine::need(const char* what) const {
    if (S* s = system<S>()) return *s;
    missing(what);
}

// Game-facing shortcuts on the current engine.
inline void Destroy(Object& o, float delay = 0.0f) { Engine::current().Destroy(o, delay); }
inline void Destroy(Object* o, float delay = 0.0f) { if (o) Engine::current().Destroy(*o, delay); }
inline Object* Instantiate(const std::string& path, Object* parent = nullptr) {
    return Engine::current().Instantiate(path, parent);
}
inline Object* FindWithTag(const std::string& tag) { return Engine::current().FindWithTag(tag); }
inline void DontDestroyOnLoad(Object& o) { Engine::current().DontDestroyOnLoad(o); }
