#pragma once
#include <random>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumField.h"
#include "platform/object/Component.h"

struct Sprite;

// Sprites emitted from a shape that fly, fall, fade and die: snow, sparkles, puffs.
// Simulated on the CPU in game time (a paused game holds its particles still), drawn as
// camera-facing sprites.
class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
    enum class Space { Local, World };

    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, spin = 0;
        float sway = 0;  // phase of the sideways drift
    };

    // Timing
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    bool prewarm = false;
    // Each particle at birth (varied by ± `randomness` of each value)
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float randomness = 0.3f;
    float spin = 0.0f;  // degrees per second, either way
    glm::vec4 startColor{1.0f};
    // Over its life
    glm::vec4 endColor{1.0f};  // multiplies startColor by the end of the life
    float endSize = 1.0f;      // size multiplier by the end of the life
    bool fadeOut = true;       // fade in quickly, fade out over the last quarter of the life
    float gravityModifier = 0.0f;
    glm::vec3 velocity{0.0f};  // constant drift, in the simulation space
    float turbulence = 0.0f;   // sideways sway, units per second
    // Emission
    float rateOverTime = 10.0f;
    int burstCount = 0;  // emitted at once at the start of each cycle
    int maxParticles = 1000;
    Shape emitShape = Shape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};
    Space simulationSpace = Space::Local;
    // Look
    const Sprite* sprite = nullptr;  // none: a soft round dot
    bool additive = false;
    unsigned seed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's colour and size at its age.
    glm::vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    static const std::vector<ParticleSystem*>& enabledSystems();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    void simulate(float dt);
    void emit(int count);
    float random01();
    float vary(float value);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float pending_ = 0.0f;  // particles owed to the emission rate
    bool burstDone_ = false;
};

template <>
struct EnumNames<ParticleSystem::Shape> {
    using S = ParticleSystem::Shape;
    static constexpr std::pair<const char*, S> names[] = {
        {"Point", S::Point}, {"Sphere", S::Sphere}, {"Hemisphere", S::Hemisphere}, {"Cone", S::Cone}, {"Box", S::Box}};
};
template <>
struct EnumNames<ParticleSystem::Space> {
    static constexpr std::pair<const char*, ParticleSystem::Space> names[] = {
        {"Local", ParticleSystem::Space::Local}, {"World", ParticleSystem::Space::World}};
};
