#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

// What every pass of one frame needs to know about the view and the scene's lighting.
struct FrameContext {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    std::array<glm::vec4, 6> frustum{};  // planes: dot(xyz, p) + w >= 0 inside
    glm::ivec2 viewport{0};

    // Lighting
    glm::vec3 sunDirection{0, -1, 0};  // the way the light travels
    glm::vec3 sunColor{0.0f};          // colour × intensity
    glm::vec3 ambientSky{0.2f}, ambientEquator{0.2f}, ambientGround{0.2f};
    // The point and spot lights of the frame; each draw takes the few nearest (see nearestLights).
    struct LocalLight {
        glm::vec4 position;   // w: range
        glm::vec4 color;      // rgb × intensity; w: spot cone cosine, -2 for a point light
        glm::vec4 direction;  // spot lights
    };
    std::vector<LocalLight> lights;
    float groundLevel = 0.0f;  // the height of the open ground, where lights throw their pools
    static constexpr int kMaxLights = 4;
    struct LightSet {
        int count = 0;
        std::array<glm::vec4, kMaxLights> position{}, color{}, direction{};
    };
    // The lights that reach a sphere, nearest first (counting their reach), at most kMaxLights.
    LightSet nearestLights(const glm::vec3& centre, float radius) const;
    // Fog, as the share of a surface's colour kept at distance d:
    //   min(clamp(d * x + y, 0, 1), 2^(d * (z + d * w))) with fogK = (x, y, z, w)
    // linear: x, y from start and end (z = w = 0); exponential: z = -density / ln 2;
    // exponential squared: w = -density² / ln 2; none: (0, 1, 0, 0).
    glm::vec4 fogColor{0.5f};
    glm::vec4 fogK{0.0f, 1.0f, 0.0f, 0.0f};

    float fogKeep(float d) const {
        if (d <= 0.0f) return 1.0f;
        float linear = glm::clamp(d * fogK.x + fogK.y, 0.0f, 1.0f);
        return glm::min(linear, glm::exp2(d * (fogK.z + d * fogK.w)));
    }

    // Lost in the fog at distance d: under one 512th of a surface's colour left.
    bool fogged(float d) const { return fogKeep(d) < 1.0f / 512.0f; }

    // Pixels on the screen per world unit at `depth` in front of the camera.
    float pixelsPerUnit(float depth) const { return projection[1][1] * float(viewport.y) * 0.5f / depth; }

    // How many pixels a sphere's radius spans on the screen (very many when the camera is in it).
    float pixels(const glm::vec3& centre, float radius) const {
        float depth = glm::dot(centre - cameraPosition, cameraForward);
        if (depth <= radius) return 1e9f;
        return radius * projection[1][1] * float(viewport.y) * 0.5f / depth;
    }

    // Too far or too small to see: under a pixel across, or lost in the fog.
    bool lost(const glm::vec3& centre, float radius) const {
        float depth = glm::dot(centre - cameraPosition, cameraForward);
        if (depth <= radius) return false;
        return pixels(centre, radius) < 0.5f || fogged(depth - radius);
    }

    bool sphereVisible(const glm::vec3& centre, float radius) const {
        for (const auto& p : frustum)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

inline FrameContext::LightSet FrameContext::nearestLights(const glm::vec3& centre, float radius) const {
    LightSet set;
    std::array<float, kMaxLights> score{};
    for (const LocalLight& l : lights) {
        float gap = glm::length(glm::vec3(l.position) - centre) - radius;
        if (gap >= l.position.w) continue;
        float s = gap - l.position.w;
        // Insertion into the few kept, nearest first.
        int i = set.count < kMaxLights ? set.count++ : kMaxLights;
        if (i == kMaxLights) {
            if (s >= score[kMaxLights - 1]) continue;
            i = kMaxLights - 1;
        }
        for (; i > 0 && score[size_t(i - 1)] > s; --i) {
            score[size_t(i)] = score[size_t(i - 1)];
            set.position[size_t(i)] = set.position[size_t(i - 1)];
            set.color[size_t(i)] = set.color[size_t(i - 1)];
            set.direction[size_t(i)] = set.direction[size_t(i - 1)];
        }
        score[size_t(i)] = s;
        set.position[size_t(i)] = l.position;
        set.color[size_t(i)] = l.color;
        set.direction[size_t(i)] = l.direction;
    }
    return set;
}
