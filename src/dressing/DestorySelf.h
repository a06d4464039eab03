#pragma once
#include <cstdint>

#include "platform/object/Component.h"

// Removes its own object `destoryTime` seconds after its first frame: it asks every frame and
// the earliest request stands.
class DestorySelf : public Component {
public:
    float destoryTime = 2.0f;

    void Update() override;
    void fields(Fields& f) override;

private:
    int64_t requestedUs_ = INT64_MAX;  // when the earliest request falls due
};
