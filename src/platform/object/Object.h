/*
 * Defines the tree node that owns its children and components, plus typed searches over it.
 * Parents hold children by unique_ptr and children point back with a plain pointer, so destroying
 * an object takes its subtree along. Searches return borrowed pointers and skip components that
 * are no longer alive, even while those still sit in the list.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

class Component;
class Engine;

// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
class Object : public Lifetime {
public:
    Object(Engine& engine, std::string name);
    ~Object() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    Engine& engine() const { return engine_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* Find(std::string_view path) const;  // a descendant by "a/b/c"
    std::string path() const;                   // "Root/Child/..." for messages
    // The content file it (or the nearest parent that came from one) was built from; "" if none.
    std::string_view sourceFile() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Re-parent; the world position and rotation stay unless asked otherwise.
    void SetParent(Object* newParent, bool worldPositionStays = true);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool destroyed() const { return !alive(); }
    bool persistent() const { return persistent_; }

private:
    friend class Engine;
    friend class ContentLibrary;
    Component* attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);

    Engine& engine_;
    // Only the pointer is kept, so the string must outlive the object.
    const std::string* source_ = nullptr;  // set on the roots of what a content file builds
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Caches activeSelf_ combined with the parent's effective flag; refreshActive updates it and
    // passes changes down.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
};

#include "platform/object/Component.h"

// The object at "Root/Child/..." among `roots` (unique or plain pointers), active or not.
template <class Roots>
Object* findObjectAt(const Roots& roots, std::string_view path) {
    // For "Root/A/B" this is "Root", four characters, and Find gets the text from index 5, "A/B".
    // The first live root with that name settles the result, even when Find returns null.
    std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : roots) {
        // Dereferencing and taking the address again gives a plain pointer from either a
        // unique_ptr or a raw pointer.
        Object* o = &*root;
        if (o->alive() && o->name == first)
            return first.size() == path.size() ? o : o->Find(path.substr(first.size() + 1));
    }
    return nullptr;
}

// T must derive from Component. On an active object, attach has already reported the activation to
// the engine by the time the caller gets the pointer, so values set through it come after that.
template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
    // Tests in the order of adding; dynamic_cast lets T be a base class or interface, and the
    // first match wins.
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, since nothing beneath it can be
    // effectively active.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    // Starts with this object itself and ignores active flags.
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    // Depth first: an object's own matches precede those of its children, and each child applies
    // the inactive test again.
    for (auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}
