#pragma once
#include "platform/object/Component.h"

class Collider;

// On the sleigh: collects the gifts it drives through.
class GiftCollectorForSleigh : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
