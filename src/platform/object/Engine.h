#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/System.h"
#include "platform/base/Clock.h"
#include "platform/time/Scheduler.h"

class ContentLibrary;
class ComponentRegistry;
class PrefStore;
class AsyncSceneLoad;

// The runtime: owns the scene's objects, runs the lifecycle and the frame, holds the clocks.
// One engine is current at a time; game code reaches it through the free functions below.
class Engine {
public:
    struct Config {
        std::string contentRoot;      // folder holding scenes/ and templates
        std::string prefsPath;        // ":memory:" for a throw-away store
        uint32_t seed = 0;
        bool headless = true;
    };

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

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    std::mt19937& random() { return random_; }
    ContentLibrary& content() { return *content_; }
    ComponentRegistry& registry() { return *registry_; }
    PrefStore& prefs() { return *prefs_; }
    const Config& config() const { return config_; }

    // Systems: added once at start-up, found by type.
    template <class S>
    S& addSystem(std::unique_ptr<S> system);
    template <class S>
    S* system() const;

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
    friend class Object;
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
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<PrefStore> prefs_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;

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
    systemsByType_[typeid(S)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
}

template <class S>
S* Engine::system() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

// Game-facing shortcuts on the current engine.
inline void Destroy(Object& o, float delay = 0.0f) { Engine::current().Destroy(o, delay); }
inline void Destroy(Object* o, float delay = 0.0f) { if (o) Engine::current().Destroy(*o, delay); }
inline Object* Instantiate(const std::string& path, Object* parent = nullptr) {
    return Engine::current().Instantiate(path, parent);
}
inline Object* FindWithTag(const std::string& tag) { return Engine::current().FindWithTag(tag); }
inline void DontDestroyOnLoad(Object& o) { Engine::current().DontDestroyOnLoad(o); }
