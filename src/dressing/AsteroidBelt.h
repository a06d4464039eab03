#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

struct Sprite;

// A belt of sprites circling its own object. On its first frame it creates `asteroidCount`
// asteroids from `asteroidTemplate` around `startPoint`, each winding a random share further
// round the circle; the asteroids' own AsteroidBeltOrbit moves them from then on.
class AsteroidBelt : public Component {
public:
    // More than this many asteroids would stall the scene's first frame: the count is capped.
    static constexpr int kMaxAsteroids = 2000;

    int asteroidCount = 0;
    std::vector<const Sprite*> asteroids;
    std::string asteroidTemplate;  // resource path
    Ref<Object> startPoint;
    float minSpeed = 0.0f, maxSpeed = 0.0f;
    glm::vec2 minSpread{0.0f}, maxSpread{0.0f};
    float minDensity = 2.0f, maxDensity = 2.5f;

    void Start() override;
    void fields(Fields& f) override;

private:
    bool ready(int& count) const;
};
