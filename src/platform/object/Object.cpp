/*
 * Keeps the object tree and its active flags in step. A parent's list, or the engine's root list,
 * owns each object while parent_ points back up, so SetParent changes both together. SetActive and
 * SetParent end in refreshActive, which works out the effective flag, reports a change to the
 * engine component by component, then descends.
 */
#include "platform/object/Object.h"

#include "platform/base/Log.h"
#include "platform/object/Engine.h"

Object::Object(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}

Object::~Object() {
    // Children and components go with their object; Refs to them test false.
    children_.clear();
    components_.clear();
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        // "a/b" yields "a", then "b". Empty parts are skipped, so "a//b/" finds the same object,
        // and an empty path returns this one.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        // The first live child with the name is final: a later sibling of the same name is not
        // tried if the rest of the path fails.
        const Object* next = nullptr;
        for (auto& child : at->children_)
            if (child->alive() && child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name : name; }

std::string_view Object::sourceFile() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->source_) return *o->source_;
    return {};
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Stored before the handlers run, so one that calls SetActive compares against the new state.
    activeInHierarchy_ = now;
    // Index loops: a component's OnEnable may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (now)
            engine_.activated(*components_[i]);
        else
            engine_.deactivated(*components_[i]);
        if (activeInHierarchy_ != now) return;  // a handler flipped us back; it did the rest
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::line("SetParent: \"" + path() + "\" cannot go under \"" + newParent->path() + "\", which is inside it");
            return;
        }
    // Read before parent_ changes, because the world pose is derived from the parent.
    glm::vec3 pos = transform.position();
    glm::quat rot = transform.rotation();

    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : engine_.roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Ownership moves out first; erasing the entry while it still held the object would
            // destroy it.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_.roots_).push_back(std::move(self));
    transform.parentChanged();
    if (worldPositionStays) transform.setPositionAndRotation(pos, rot);
    // Comes last so that handlers see the finished move.
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

Component* Object::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    engine_.componentAdded(*c);
    if (activeInHierarchy_) engine_.activated(*c);
    return c;
}
