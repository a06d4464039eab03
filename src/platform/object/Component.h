#pragma once
#include <string>

#include "platform/object/Ref.h"

class Object;
class Transform;
class Collider;
class Fields;
class Methods;
class Sequence;

// Behaviour attached to an object. The engine calls the lifecycle steps below at fixed moments.
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle: all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skip_ |= kFixedUpdate; }
    virtual void Update() { skip_ |= kUpdate; }
    virtual void LateUpdate() { skip_ |= kLateUpdate; }
    virtual void OnGUI() { skip_ |= kOnGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Content: the fields loaded from scenes and the operations UI events may call.
    virtual void fields(Fields& f) {}
    virtual void methods(Methods& m) {}

    // Timed sequences and delayed calls owned by this component.
    void StartCoroutine(Sequence sequence);
    void StopAllCoroutines();
    template <class T>
    void Invoke(void (T::*method)(), float seconds);
    void CancelInvoke();

    // Steps a component never overrides are skipped after their first call.
    enum : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
    bool skips(unsigned step) const { return skip_ & step; }

private:
    friend class Object;
    friend class Engine;
    friend class ComponentRegistry;

    // The flags the frame loop reads sit next to each other, near the start of the object.
    Object* object_ = nullptr;
    unsigned skip_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool awakeQueued_ = false;
    bool inActiveHierarchy_ = false;  // mirrors object_->activeInHierarchy() for the frame loop
    int executionOrder_ = 0;
    long long serial_ = 0;
    std::string typeName_;
};

#include <functional>
void scheduleDelayedCall(Component& owner, std::function<void()> call, float seconds);

template <class T>
void Component::Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    scheduleDelayedCall(*this, [self, method] { (self->*method)(); }, seconds);
}
