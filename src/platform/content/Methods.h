#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/content/Fields.h"

// The argument a UI event passes to the operation it is bound to.
struct EventArg {
    enum class Kind { None, Int, Float, String, Object } kind = Kind::None;
    int number = 0;
    float real = 0.0f;
    std::string text;
    Ref<Object> object;
};

// The public operations a component offers to UI events, by name.
class Methods {
public:
    using Call = std::function<void(const EventArg&)>;

    explicit Methods(std::string wanted) : wanted_(std::move(wanted)) {}

    template <class C>
    Methods& operator()(const char* name, void (C::*fn)()) {
        return add<C>(name, EventArg::Kind::None, [fn](C& c, const EventArg&) { (c.*fn)(); });
    }
    template <class C>
    Methods& operator()(const char* name, void (C::*fn)(int)) {
        return add<C>(name, EventArg::Kind::Int, [fn](C& c, const EventArg& a) { (c.*fn)(a.number); });
    }
    template <class C>
    Methods& operator()(const char* name, void (C::*fn)(float)) {
        return add<C>(name, EventArg::Kind::Float, [fn](C& c, const EventArg& a) { (c.*fn)(a.real); });
    }
    template <class C>
    Methods& operator()(const char* name, void (C::*fn)(std::string)) {
        return add<C>(name, EventArg::Kind::String, [fn](C& c, const EventArg& a) { (c.*fn)(a.text); });
    }
    template <class C>
    Methods& operator()(const char* name, void (C::*fn)(Object*)) {
        return add<C>(name, EventArg::Kind::Object, [fn](C& c, const EventArg& a) { (c.*fn)(a.object.get()); });
    }

    void bindTo(Component& target) { target_ = &target; }
    bool found() const { return static_cast<bool>(call_); }
    EventArg::Kind argKind() const { return kind_; }
    Call take() { return std::move(call_); }
    const std::vector<std::string>& names() const { return names_; }

private:
    template <class C, class F>
    Methods& add(const char* name, EventArg::Kind kind, F body) {
        names_.push_back(name);
        if (call_ || wanted_ != name) return *this;
        kind_ = kind;
        Ref<C> self(static_cast<C*>(target_));
        call_ = [self, body](const EventArg& a) {
            if (C* c = self.get()) body(*c, a);
        };
        return *this;
    }

    std::string wanted_;
    Component* target_ = nullptr;
    EventArg::Kind kind_ = EventArg::Kind::None;
    Call call_;
    std::vector<std::string> names_;
};

// A UI event: operations bound in content, plus listeners added in code.
class Event {
public:
    void Invoke() const {
        auto copy = calls_;  // a call may rebind the event
        for (auto& c : copy) c();
    }
    void AddListener(std::function<void()> call) { calls_.push_back(std::move(call)); }
    void RemoveAllListeners() { calls_.clear(); }
    size_t size() const { return calls_.size(); }

private:
    std::vector<std::function<void()>> calls_;
};

// An operation by name on a component of `target` (the first that declares it); empty when none does.
Methods::Call findMethod(Object& target, const std::string& name, const std::string& componentType,
                         EventArg::Kind& kind);

// [{"target": "Canvas/Menu", "call": "Level", "arg": 3, "component": "LevelManager"}, ...]
// "arg" is a number (whole for an int operation), a string or {"object": "path"}.
template <>
struct FieldCodec<Event> {
    static bool read(const ContentValue& j, Event& v, FieldContext& ctx, std::string& error);
};
