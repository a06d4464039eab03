#pragma once
#include "platform/object/Component.h"

class Sequence;

// Keeps level with the player along z, `offset` ahead, pausing `followNow` seconds between steps.
class ObjectPusher : public Component {
public:
    Ref<Object> player;  // the object tagged "Player", found on the first frame
    float offset = 0.0f;
    float followNow = 0.0f;

    void Start() override;
    void fields(Fields& f) override;

private:
    Sequence Follow();
};
