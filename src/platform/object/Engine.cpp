#include "platform/object/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#if defined(__SSE__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/base/Log.h"

namespace engine_slots {
size_t next() {
    static std::atomic<size_t> count{0};
    return count++;
}
}  // namespace engine_slots

bool Engine::runsBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->serial_ < b->serial_;
}

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config)
    : config_(std::move(config)),
      scheduler_(clock_),
      random_(config_.seed) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    flushDenormals();
}

// Floats too small to be normal numbers are taken as zero on the thread that runs the game, as
// game engines do: arithmetic on them takes the processor a hundred times longer, and a value
// that small never matters to a position, a colour or a sound.
void Engine::flushDenormals() {
#if defined(__SSE__)
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
#endif
}

Engine::~Engine() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
    for (auto& root : roots_) Destroy(*root);
    destroyQueued();
    scheduler_.clear();
    roots_.clear();
    // Systems go last and in reverse, after the components that talk to them; one that is gone
    // is no longer found by those still to go.
    while (!owned_.empty()) {
        std::unique_ptr<Owned> last = std::move(owned_.back());
        owned_.pop_back();
        slots_[last->slot] = nullptr;
        if (last->hooks) std::erase(systems_, last->hooks);
        last.reset();
    }
    current_ = nullptr;
}

void Engine::missing(const char* what) {
    std::fprintf(stderr, "the engine has no %s: add it at start-up (see app/Systems.h)\n", what);
    std::abort();
}


// ---- objects -------------------------------------------------------------------------------

Object& Engine::CreateObject(const std::string& name, Object* parent) {
    auto object = std::make_unique<Object>(*this, name);
    Object& ref = *object;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return ref;
}

namespace {
void markSubtreeDead(Object& o, std::vector<Component*>& components) {
    for (auto& c : o.components()) components.push_back(c.get());
    for (auto& child : o.children()) markSubtreeDead(*child, components);
}
}  // namespace

void Engine::Destroy(Object& object, float delaySeconds) {
    if (object.destroyQueued_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({Ref<Object>(object), clock_.scaledUs + secondsToUs(delaySeconds)});
        return;
    }
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyQueued_ = true;
        o->markDead();
        for (auto& c : o->components_) c->markDead();
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    queuedObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (!component.alive()) return;
    component.markDead();
    queuedComponents_.push_back(&component);
}

void Engine::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

void Engine::collectFind(const Object& o, const std::string& tag, std::vector<Object*>& out) const {
    if (!o.alive() || !o.activeInHierarchy_) return;
    if (o.tag == tag) out.push_back(const_cast<Object*>(&o));
    for (auto& child : o.children_) collectFind(*child, tag, out);
}

Object* Engine::FindWithTag(const std::string& tag) const {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (auto& root : roots_) collectFind(*root, tag, out);
    return out;
}

namespace {
Object* findByName(const Object& o, const std::string& name) {
    if (!o.alive() || !o.activeInHierarchy()) return nullptr;
    if (o.name == name) return const_cast<Object*>(&o);
    for (auto& child : o.children())
        if (Object* hit = findByName(*child, name)) return hit;
    return nullptr;
}
}  // namespace

Object* Engine::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        Object* hit = objectAt(nameOrPath);
        return hit && hit->activeInHierarchy() ? hit : nullptr;
    }
    for (auto& root : roots_)
        if (Object* hit = findByName(*root, nameOrPath)) return hit;
    return nullptr;
}

Object* Engine::objectAt(std::string_view path) const { return findObjectAt(roots_, path); }

Object* Engine::Instantiate(const std::string& resourcePath, Object* parent) {
    if (!scenes_) {
        Log::line("Instantiate: no content to create \"" + resourcePath + "\" from");
        return nullptr;
    }
    return scenes_->instantiate(resourcePath, parent);
}

// ---- lifecycle -----------------------------------------------------------------------------

void Engine::componentAdded(Component& c) {
    c.serial_ = nextSerial_++;
    if (const auto* info = registry_.find(typeid(c))) {
        c.typeName_ = info->name;
        c.executionOrder_ = info->executionOrder;
    }
    added_.push_back(&c);
}

void Engine::activated(Component& c) {
    if (!c.alive()) return;
    c.inActiveHierarchy_ = true;
    if (!c.awoken_) {
        if (batchDepth_ > 0) {
            if (!c.awakeQueued_) pendingAwake_.push_back(&c);
            c.awakeQueued_ = true;
            return;
        }
        c.awoken_ = true;
        c.Awake();
        if (!c.alive() || !c.object_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void Engine::deactivated(Component& c) {
    c.inActiveHierarchy_ = false;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    scheduler_.stopAll(c);
}

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        std::stable_sort(batch.begin(), batch.end(), runsBefore);
        for (Component* c : batch) {
            c->awakeQueued_ = false;
            if (c->alive() && !c->awoken_ && c->object_->activeInHierarchy()) activated(*c);
        }
    }
}

void Engine::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), runsBefore);
        for (Component* c : batch) {
            if (!c->alive() || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::mergeAdded() {
    if (added_.empty()) return;
    std::stable_sort(added_.begin(), added_.end(), runsBefore);
    auto merge = [this](std::vector<Component*>& list) {
        size_t middle = list.size();
        list.insert(list.end(), added_.begin(), added_.end());
        std::inplace_merge(list.begin(), list.begin() + long(middle), list.end(), runsBefore);
    };
    for (auto* list : {&components_, &fixedList_, &updateList_, &lateList_, &guiList_}) merge(*list);
    added_.clear();
}

template <class F>
void Engine::eachComponent(std::vector<Component*>& list, unsigned step, F&& call) {
    mergeAdded();
    // Components added while this runs wait in added_; the list itself is compacted as we go.
    size_t keep = 0;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c->alive()) continue;
        if (c->started_ && c->enabled_ && c->inActiveHierarchy_) call(*c);
        if (!c->skips(step)) list[keep++] = c;
    }
    list.resize(keep);
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::Frame(double dtSeconds) {
    clock_.advance(secondsToUs(dtSeconds < 0 ? 0 : dtSeconds));

    if (asyncLoad_ && asyncLoad_->allowSceneActivation && asyncLoad_->progress >= 0.9f && pendingScene_ < 0)
        pendingScene_ = asyncLoad_->number;
    if (pendingScene_ >= 0) applySceneLoad();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();
    runStarts();

    while (clock_.fixedAccUs >= Clock::kFixedStepUs) {
        clock_.fixedAccUs -= Clock::kFixedStepUs;
        clock_.inFixedStep = true;
        eachComponent(fixedList_, Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(usToSeconds(Clock::kFixedStepUs));
        clock_.inFixedStep = false;
        if (pendingScene_ >= 0) break;
    }

    eachComponent(updateList_, Component::kUpdate, [](Component& c) { c.Update(); });
    scheduler_.resumeDue();
    scheduler_.runDueCalls();
    eachComponent(lateList_, Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    eachComponent(guiList_, Component::kOnGUI, [](Component& c) { c.OnGUI(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();

    for (auto& d : delayedDestroy_)
        if (d.object && clock_.scaledUs >= d.dueUs) {
            Object* o = d.object.get();
            d.object.reset();
            Destroy(*o);
        }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    destroyQueued();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();

    if (asyncLoad_ && !asyncLoad_->isDone && asyncLoad_->progress < 0.9f) asyncLoad_->progress = 0.9f;
}

void Engine::destroyQueued() {
    while (!queuedObjects_.empty() || !queuedComponents_.empty()) {
        std::vector<Object*> objects;
        objects.swap(queuedObjects_);
        std::vector<Component*> lone;
        lone.swap(queuedComponents_);

        // An object whose ancestor also goes is freed with it.
        std::vector<Object*> tops;
        for (Object* o : objects)
            if (!o->parent_ || !o->parent_->destroyQueued_) tops.push_back(o);

        // A component destroyed on its own and then with its object in the same frame goes once,
        // with its object.
        std::erase_if(lone, [](Component* c) { return c->object_->destroyQueued_; });
        std::vector<Component*> dying;
        for (Object* o : tops) markSubtreeDead(*o, dying);
        for (Component* c : lone) dying.push_back(c);
        for (Component* c : dying) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            scheduler_.stopAll(*c);
            scheduler_.cancelDelayed(*c);
        }
        auto gone = [](Component* c) { return !c->alive(); };
        for (auto* list : {&components_, &fixedList_, &updateList_, &lateList_, &guiList_}) std::erase_if(*list, gone);
        std::erase_if(added_, gone);
        std::erase_if(pendingStart_, gone);
        std::erase_if(pendingAwake_, gone);

        for (Component* c : lone) {
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Object* o : tops) {
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            std::erase_if(list, [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
        }
    }
}

// ---- scenes --------------------------------------------------------------------------------

bool Engine::sceneExists(int number) const { return number >= 0 && scenes_ && scenes_->sceneExists(number); }

float Engine::sceneLoadProgress() const {
    if (asyncLoad_) return asyncLoad_->progress;
    return pendingScene_ >= 0 ? 0.5f : 1.0f;
}

bool Engine::LoadScene(int number) {
    if (!sceneExists(number)) {
        Log::line("SceneLoader: no scene numbered " + std::to_string(number));
        return false;
    }
    pendingScene_ = number;
    return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    int number = scenes_ ? scenes_->sceneNumber(name) : -1;
    auto load = std::make_shared<AsyncSceneLoad>();
    load->number = number;
    if (number < 0) {
        Log::line("SceneLoader: no scene named " + name);
        load->isDone = true;
        return load;
    }
    asyncLoad_ = load;
    return load;
}

void Engine::applySceneLoad() {
    int number = pendingScene_;
    pendingScene_ = -1;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
    for (auto& root : roots_)
        if (!root->persistent_) Destroy(*root);
    destroyQueued();

    activeScene_ = number;
    activeSceneName_ = scenes_ ? scenes_->buildScene(number) : std::string();
    if (asyncLoad_ && asyncLoad_->number == number) {
        asyncLoad_->progress = 1.0f;
        asyncLoad_->isDone = true;
        asyncLoad_.reset();
    }
}
