#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class Animator;
class Fields;

// The state an animator is in, as its behaviours and game code see it.
struct AnimatorStateInfo {
    std::string name;
    int index = -1;
    float normalizedTime = 0.0f;  // 1 per run through the state's clip
    float length = 0.0f;          // the clip's length in seconds
    float speed = 1.0f;
    bool IsName(const std::string& n) const { return n == name; }
};

// Game code attached to an animator state: told when the state is entered, updated and left.
// Content attaches it by type name ("behaviours": ["RandomIdle"]); each animator gets its own.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void fields(Fields& f) {}  // values set in content next to "type"
};

// Behaviour types by the names content uses; the game registers its own:
// `AnimatorBehaviourRegistry::add<RandomIdle>("RandomIdle");`
class AnimatorBehaviourRegistry {
public:
    template <class T>
    static void add(const std::string& name) {
        factories()[name] = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
    }
    static bool has(const std::string& name) { return factories().count(name) > 0; }
    static std::unique_ptr<StateMachineBehaviour> make(const std::string& name) {
        auto it = factories().find(name);
        return it == factories().end() ? nullptr : it->second();
    }

private:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static std::map<std::string, Factory>& factories() {
        static std::map<std::string, Factory> map;
        return map;
    }
};
