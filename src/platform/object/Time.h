#pragma once
#include <cstdint>

// Game-facing time, read from the current engine's clock.
namespace Time {
float timeScale();
void setTimeScale(float scale);
float deltaTime();          // scaled; the fixed step inside FixedUpdate
float unscaledDeltaTime();
float time();               // scaled time since start
float realtimeSinceStartup();
float fixedDeltaTime();
int64_t frameCount();
}  // namespace Time
