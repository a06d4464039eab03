#pragma once
#include "mission/GiftPickup.h"
#include "platform/object/Component.h"

class Collider;

// On a gift: driving (or walking) through it collects it.
class CollectGift : public Component {
public:
    void Awake() override { On = true; }
    void Start() override { On = true; }
    void OnTriggerEnter(Collider& other) override;

private:
    friend bool GiftPickup::Claim(Object& gift);
    bool On = true;
};
