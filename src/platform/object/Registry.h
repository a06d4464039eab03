#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/object/Component.h"

// Component types that content may name, with their execution order (lower runs first).
// Each folder fills it explicitly with a register function of its own.
class ComponentRegistry {
public:
    struct Info {
        std::string name;
        int executionOrder = 0;
        std::function<std::unique_ptr<Component>()> make;
    };

    template <class T>
    void add(const std::string& name, int executionOrder = 0) {
        Info info{name, executionOrder, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }};
        byType_[typeid(T)] = info;
        byName_[name] = std::move(info);
    }

    const Info* find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &it->second;
    }
    const Info* find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Info> byName_;
    std::unordered_map<std::type_index, Info> byType_;
};
