#pragma once
#include "platform/object/Component.h"

class Collider;

// A plain collectable that vanishes when the sleigh touches it.
class Pickup : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
