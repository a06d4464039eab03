/*
 * Checks the belt's setup once, then creates the asteroids in a single loop at Start. Each one
 * gets its sprite, speed and starting angle through its AsteroidBeltOrbit and a scattered
 * position, from which that orbit later measures its radius. Nothing here moves them afterwards.
 */
#include "dressing/AsteroidBelt.h"

#include "dressing/AsteroidBeltOrbit.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/object/Random.h"
#include "platform/image/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/base/Log.h"

void AsteroidBelt::fields(Fields& f) {
    f("asteroidCount", asteroidCount)("asteroids", asteroids)("asteroidTemplate", asteroidTemplate)(
        "startPoint", startPoint)("minSpeed", minSpeed)("maxSpeed", maxSpeed)("minSpread", minSpread)(
        "maxSpread", maxSpread)("minDensity", minDensity)("maxDensity", maxDensity);
}

// What the belt needs before it creates anything; one log line for the first thing missing.
bool AsteroidBelt::ready(int& count) const {
    std::string who = "AsteroidBelt on " + gameObject().path() + ": ";
    if (asteroids.empty()) return Log::line(who + "no asteroid sprites"), false;
    if (!startPoint) return Log::line(who + "no start point"), false;
    if (asteroidTemplate.empty() || !gameObject().engine().content().exists(asteroidTemplate))
        return Log::line(who + "no asteroid template \"" + asteroidTemplate + "\""), false;
    count = asteroidCount;
    if (count > kMaxAsteroids) {
        Log::line(who + std::to_string(count) + " asteroids is too many; making " + std::to_string(kMaxAsteroids));
        count = kMaxAsteroids;
    }
    return true;
}

void AsteroidBelt::Start() {
    int count = 0;
    // A count of zero or less is a quiet way to have no belt; it also keeps the division below
    // from meeting zero.
    if (asteroidCount <= 0 || !ready(count)) return;
    const float step = 360.0f / float(count);
    const glm::vec3 from = startPoint->transform.position();
    const glm::quat facing = startPoint->transform.rotation();
    bool reportedBare = false;
    for (int i = 0; i < count; ++i) {
        Object* asteroid = Instantiate(asteroidTemplate);
        if (!asteroid) return;
        asteroid->transform.setPositionAndRotation(from, facing);
        // The draws keep their order whatever the template carries: d, speed, x, y.
        float d = Random::Range(minDensity, maxDensity);
        float speed = Random::Range(minSpeed, maxSpeed);
        float x = Random::Range(minSpread.x, maxSpread.x);
        float y = Random::Range(minSpread.y, maxSpread.y);
        if (auto* orbit = asteroid->GetComponent<AsteroidBeltOrbit>()) {
            // With 8 asteroids the step is 45 degrees, so asteroid 3 starts at 270 degrees when d
            // is 2 and at 337.5 when d is 2.5.
            orbit->offset = step * d * float(i);
            // The sprites repeat in order: with 3 of them, asteroid 4 takes sprite 1. ready() has
            // ruled out an empty list, which would make this a division by zero.
            if (orbit->spriteRenderer) orbit->spriteRenderer->sprite = asteroids[size_t(i) % asteroids.size()];
            orbit->pivotObject = &gameObject();
            orbit->direction1 = &gameObject();
            orbit->speed = speed;
        } else if (!reportedBare) {
            reportedBare = true;
            Log::line("AsteroidBelt on " + gameObject().path() + ": \"" + asteroidTemplate + "\" has no AsteroidBeltOrbit");
        }
        // The scatter shifts x and y only; the depth stays that of the start point.
        asteroid->transform.setPosition(from + glm::vec3(x, y, 0.0f));
        // Made a sibling of the belt, not a child: every orbit rotates the belt object, and
        // children would be swung along with it.
        asteroid->SetParent(gameObject().parent());
    }
}
