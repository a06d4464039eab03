/*
 * Looks up the current engine's clock on each call and converts its microsecond counts to float
 * seconds.
 */
#include "platform/object/Time.h"

#include "platform/base/Clock.h"
#include "platform/object/Engine.h"

namespace Time {
static Clock& clock() { return Engine::current().clock(); }
float timeScale() { return clock().scale; }
void setTimeScale(float scale) { clock().scale = scale; }
// Inside a fixed step this is the constant step, so the same movement code works in both loops.
float deltaTime() {
    return clock().inFixedStep ? usToSeconds(Clock::kFixedStepUs) : usToSeconds(clock().deltaUs);
}
float unscaledDeltaTime() { return usToSeconds(clock().unscaledDeltaUs); }
float time() { return usToSeconds(clock().scaledUs); }
float realtimeSinceStartup() { return usToSeconds(clock().realUs); }
float fixedDeltaTime() { return usToSeconds(Clock::kFixedStepUs); }
int64_t frameCount() { return clock().frame; }
}  // namespace Time
