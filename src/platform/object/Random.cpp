/*
 * Stretches one engine draw: Range(3, 1) with 0.25 gives 2.5.
 */
#include "platform/object/Random.h"

#include <random>

#include "platform/object/Engine.h"

float Random::Range(float a, float b) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return a + (b - a) * unit(Engine::current().random());
}
