/*
 * Runs particle emitters on the CPU. Play starts a cycle, and each Update passes the frame's time
 * to simulate, which ages and moves the living particles, drops the expired ones and then emits
 * new ones. Emitting and playing are separate states: a finished one-shot stops emitting but plays
 * on until its last particle dies. Colour and size are not stored per frame but worked out from a
 * particle's age when asked for.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/image/Sprite.h"
#include "platform/object/Object.h"
#include "platform/object/Time.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kGravity = 9.81f;

std::vector<ParticleSystem*>& enabledList() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return enabledList(); }

// Seeding waits for the first draw, so a seed set before then takes effect. Zero is replaced by 1.
// The result runs from 0 to 1, both included.
float ParticleSystem::random01() {
    if (!seeded_) {
        rng_.seed(seed ? seed : 1);
        seeded_ = true;
    }
    return float(rng_() - rng_.min()) / float(rng_.max() - rng_.min());
}

// With randomness 0.3 a value of 5 comes out between 3.5 and 6.5.
float ParticleSystem::vary(float value) { return value * (1.0f + randomness * (2.0f * random01() - 1.0f)); }

void ParticleSystem::Play(bool withChildren) {
    std::vector<ParticleSystem*> all{this};
    if (withChildren) all = gameObject().GetComponentsInChildren<ParticleSystem>();
    for (ParticleSystem* ps : all) {
        if (!ps->isActiveAndEnabled()) continue;
        // Playing on: an emitter still within its cycle carries on; a finished one starts again.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = ps->emitting_ = true;
        ps->time_ = 0.0f;
        ps->pending_ = 0.0f;
        ps->burstDone_ = false;
        // Runs one whole cycle in steps of 0.1 s before the first frame, about 50 steps for a
        // duration of 5. It must follow the resets above, as simulate emits only while emitting_
        // is set.
        if (ps->prewarm && ps->looping)
            for (float t = 0; t < ps->duration; t += 0.1f) ps->simulate(0.1f);
    }
}

// Living particles are kept: Update goes on simulating them until they expire, although isPlaying
// is false at once. Clear is what removes them.
void ParticleSystem::Stop(bool withChildren) {
    std::vector<ParticleSystem*> all{this};
    if (withChildren) all = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* ps : all) ps->playing_ = ps->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<ParticleSystem*> all{this};
    if (withChildren) all = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* ps : all) ps->particles_.clear();
}

void ParticleSystem::OnEnable() {
    enabledList().push_back(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    std::erase(enabledList(), this);
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() { simulate(Time::deltaTime()); }

// At maxParticles the rest of the count is dropped, not saved for later. Three random numbers are
// drawn whatever the shape.
void ParticleSystem::emit(int count) {
    glm::mat4 world = transform().worldMatrix();
    bool toWorld = simulationSpace == Space::World;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        glm::vec3 dir(0, 1, 0), at(0.0f);
        float u = random01(), v = random01(), w = random01();
        switch (emitShape) {
            case Shape::Point: break;
            case Shape::Sphere:
            case Shape::Hemisphere: {
                // An even spread of heights gives an even spread of directions over a sphere. The
                // cube root below fills the volume evenly: w = 0.125 lands at half the radius,
                // inside which lies an eighth of the volume.
                float z = emitShape == Shape::Sphere ? 2 * u - 1 : u;
                float a = 2 * kPi * v, r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {r * std::cos(a), z, r * std::sin(a)};
                at = dir * radius * std::cbrt(w);
                break;
            }
            case Shape::Cone: {
                // The lean grows with the distance from the axis: straight up at the centre, the
                // full angle at the rim. The clamp to 89 degrees keeps the tangent finite. The
                // square root of v below spreads the starting points evenly over the disc.
                float a = 2 * kPi * u, spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
                glm::vec2 disc = glm::vec2(std::cos(a), std::sin(a)) * std::sqrt(v);
                at = glm::vec3(disc.x, 0, disc.y) * radius;
                dir = glm::normalize(glm::vec3(disc.x * spread, 1, disc.y * spread));
                break;
            }
            case Shape::Box:
                at = (glm::vec3(u, v, w) - 0.5f) * boxSize;
                break;
        }
        p.position = at;
        p.velocity = dir * vary(startSpeed);
        if (toWorld) {
            p.position = glm::vec3(world * glm::vec4(at, 1.0f));
            // The 3x3 part turns and scales the velocity but leaves out the emitter's position.
            p.velocity = glm::mat3(world) * p.velocity;
        }
        // The floor keeps age / lifetime defined in colorOf and sizeOf, even when randomness above
        // 1 makes the varied value negative.
        p.lifetime = std::max(0.01f, vary(startLifetime));
        p.size = std::max(0.0f, vary(startSize));
        p.rotation = 360.0f * random01();
        p.spin = spin * (2 * random01() - 1);
        p.sway = 2 * kPi * random01();
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    glm::vec3 pull = glm::vec3(0, -kGravity * gravityModifier, 0);
    // The living are moved before anything is emitted, so a new particle is first seen at age 0
    // where it was born. Drift is added to the step only, not to the particle's velocity, so it
    // does not build up.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += pull * dt;
        glm::vec3 drift = velocity;
        if (turbulence != 0.0f) {
            float phase = p.sway + p.age * 1.7f;
            drift += glm::vec3(std::sin(phase), 0, std::cos(phase * 0.8f)) * turbulence;
        }
        p.position += (p.velocity + drift) * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (!burstDone_) {
            emit(burstCount);
            burstDone_ = true;
        }
        // A one-shot is paid only for the time left in its cycle: at 4.95 of 5 seconds, a step of
        // 0.1 counts as 0.05.
        float step = std::min(dt, std::max(0.0f, looping ? dt : duration - time_));
        pending_ += rateOverTime * step;
        // Whole particles are emitted and the fraction carried over: at 10 a second and 0.016 s a
        // frame, 0.16 is owed per frame, and the seventh frame emits one and keeps 0.12.
        int n = int(pending_);
        pending_ -= float(n);
        emit(n);
        time_ += dt;
        if (time_ >= duration) {
            if (looping) {
                // The overshoot is kept, so 5.02 of 5 becomes 0.02 and cycles do not drift. The
                // next burst comes with the next call. The floor avoids a remainder by zero.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 c = startColor * glm::mix(glm::vec4(1.0f), endColor, t);
    // The smallest factor wins: 0.5 at t = 0.05 while fading in, 0.4 at t = 0.9 while fading out.
    if (fadeOut) c.a *= std::min({1.0f, t / 0.1f, (1.0f - t) / 0.25f});
    return c;
}

// An endSize of 3 gives twice the birth size at half the life.
float ParticleSystem::sizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1.0f + (endSize - 1.0f) * t);
}

void ParticleSystem::fields(Fields& f) {
    f("duration", duration)("looping", looping)("playOnAwake", playOnAwake)("prewarm", prewarm);
    f("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)("randomness", randomness);
    f("spin", spin)("startColor", startColor)("endColor", endColor)("endSize", endSize)("fadeOut", fadeOut);
    f("gravityModifier", gravityModifier)("velocity", velocity)("turbulence", turbulence);
    f("rateOverTime", rateOverTime)("burstCount", burstCount)("maxParticles", maxParticles)("emitShape", emitShape);
    f("radius", radius)("angle", angle)("boxSize", boxSize)("simulationSpace", simulationSpace);
    f("sprite", sprite)("additive", additive)("seed", seed);
}
