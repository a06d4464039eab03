#pragma once
#include <cstdint>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Object;
class Transform;

// Told when a watched transform's place in the world changes: its own coordinates or those of
// any of its parents (the physics world, for the colliders it keeps in step).
class TransformWatch {
public:
    virtual void transformMoved(Transform& transform) = 0;

protected:
    ~TransformWatch() = default;
};

namespace transform_detail {
// A tracked value and, over the same memory, its coordinates to read (`localPosition.x`).
// Reading a union's other member is how GCC and clang let one look at a value's floats.
template <class T>
struct Parts;
template <>
struct Parts<glm::vec3> {
    explicit Parts(const glm::vec3& v) : value(v) {}
    union {
        glm::vec3 value;
        struct {
            const float x, y, z;
        };
    };
};
template <>
struct Parts<glm::quat> {
    explicit Parts(const glm::quat& q) : value(q) {}
    union {
        glm::quat value;
        struct {
            const float x, y, z, w;
        };
    };
};
}  // namespace transform_detail

// One of a transform's local values. It reads like the value it holds (`localPosition.x` too);
// assigning it as a whole tells the transform that it moved. Its parts cannot be written one by
// one: write the whole value. glm's function templates want the value itself: `.get()`.
template <class T>
class Tracked : public transform_detail::Parts<T> {
public:
    Tracked(Transform& owner, const T& initial) : transform_detail::Parts<T>(initial), owner_(owner) {}
    Tracked(const Tracked&) = delete;

    const T& get() const { return this->value; }
    operator const T&() const { return this->value; }

    Tracked& operator=(const T& v);
    Tracked& operator=(const Tracked& other) { return *this = other.get(); }
    template <class U>
    Tracked& operator+=(const U& v) { return *this = get() + v; }
    template <class U>
    Tracked& operator-=(const U& v) { return *this = get() - v; }
    template <class U>
    Tracked& operator*=(const U& v) { return *this = get() * v; }

    friend bool operator==(const Tracked& a, const T& b) { return a.get() == b; }
    friend bool operator==(const Tracked& a, const Tracked& b) { return a.get() == b.get(); }
    friend T operator-(const Tracked& a) { return -a.get(); }
    template <class U>
    friend auto operator+(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() + b) { return a.get() + b; }
    template <class U>
    friend auto operator+(const U& a, const Tracked& b) -> decltype(a + std::declval<const T&>()) { return a + b.get(); }
    template <class U>
    friend auto operator-(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() - b) { return a.get() - b; }
    template <class U>
    friend auto operator-(const U& a, const Tracked& b) -> decltype(a - std::declval<const T&>()) { return a - b.get(); }
    template <class U>
    friend auto operator*(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() * b) { return a.get() * b; }
    template <class U>
    friend auto operator*(const U& a, const Tracked& b) -> decltype(a * std::declval<const T&>()) { return a * b.get(); }
    template <class U>
    friend auto operator/(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() / b) { return a.get() / b; }
    friend T operator+(const Tracked& a, const Tracked& b) { return a.get() + b.get(); }
    friend T operator-(const Tracked& a, const Tracked& b) { return a.get() - b.get(); }
    friend auto operator*(const Tracked& a, const Tracked& b) { return a.get() * b.get(); }

private:
    friend class Transform;
    Transform& owner_;
};

// Position, rotation and scale of an object relative to its parent. It knows when its place in
// the world changes: every change of its own values, or of a parent's, raises its change count,
// tells its watch if it has one, and lets the world matrix be worked out again on the next read
// (otherwise it is kept).
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Tracked<glm::vec3> localPosition{*this, glm::vec3(0.0f)};
    Tracked<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    Tracked<glm::vec3> localScale{*this, glm::vec3(1.0f)};

    Object& object() const { return owner_; }

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& rot);
    void setLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void Translate(const glm::vec3& delta) { setPosition(position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    // How many times its place in the world has changed (its own values or a parent's).
    uint64_t changeCount() const { return changes_; }
    // One watch per transform; nullptr to stop watching.
    void setWatch(TransformWatch* watch) { watch_ = watch; }
    TransformWatch* watch() const { return watch_; }
    // A flag it sets each time its place in the world changes, for one reader that would rather
    // look at a flag of its own than at the transform (the renderer, for thousands of still
    // meshes a frame); nullptr for none. The reader clears it.
    void setMovedFlag(bool* flag) { movedFlag_ = flag; }
    bool* movedFlag() const { return movedFlag_; }

    // Its parent changed: the place in the world follows from the new one.
    void parentChanged() { moved(); }

private:
    template <class T>
    friend class Tracked;
    void moved();  // this and every descendant
    void refresh() const;

    Object& owner_;
    uint64_t changes_ = 0;
    TransformWatch* watch_ = nullptr;
    bool* movedFlag_ = nullptr;
    mutable bool worldValid_ = false;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

template <class T>
Tracked<T>& Tracked<T>::operator=(const T& v) {
    if (this->value == v) return *this;
    this->value = v;
    owner_.moved();
    return *this;
}

glm::quat eulerDegrees(const glm::vec3& degrees);
