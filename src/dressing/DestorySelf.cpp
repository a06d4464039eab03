#include "dressing/DestorySelf.h"

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"

void DestorySelf::fields(Fields& f) { f("destoryTime", destoryTime); }

void DestorySelf::Update() {
    // Only a request that falls due sooner than the standing one changes anything: the engine
    // is not asked again each frame for the same removal.
    int64_t due = gameObject().engine().clock().scaledUs + secondsToUs(destoryTime);
    if (due >= requestedUs_) return;
    requestedUs_ = due;
    Destroy(gameObject(), destoryTime);
}
