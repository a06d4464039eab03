#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

// A troublemaker near the drop spot: tells the standing Santa, each frame, whether he is within
// reach. Every troublemaker writes the one shared flag; the last one processed in a frame wins.
class BadBoyController : public Component {
public:
    static constexpr float reach = 5.0f;  // world units, inclusive
    static inline bool _KillBadBody = false;
    Ref<Object> _SantaStanding;

    void Update() override;
    void fields(Fields& f) override;
};
