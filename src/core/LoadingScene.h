#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/time/Sequence.h"

// Loads a scene in the background and lets it in as soon as it is ready.
class LoadingScene : public Component {
public:
    void Start() override {}
    void Update() override {}
    Sequence AsynchronousLoad(std::string sceneName);
    void methods(Methods& m) override;
    void Load(std::string sceneName) { StartCoroutine(AsynchronousLoad(std::move(sceneName))); }
};
