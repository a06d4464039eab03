#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Collider;

// An obstacle's crash rule: the first two crashes put the sleigh back at the last checkpoint,
// the third ends the mission. Each obstacle counts its own crashes.
class GameOver : public Component {
public:
    Ref<Object> _Gameoverdia;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void fields(Fields& f) override;

    int crashCount() const { return CrashInt; }

private:
    void crash();
    void StopTime();
    bool sleighAlreadyInside();

    int CrashInt = 0;
    // The sleigh's colliders now inside: a sleigh made of several colliders crashes once, not
    // once per collider that touches the obstacle.
    std::vector<Ref<Collider>> inside_;
};
