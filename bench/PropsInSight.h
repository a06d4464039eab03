#pragma once
// Counts the props in sight of the main camera, whatever the renderer then makes of them. A prop
// is one placed thing of the mission's world (a pole, a fir, a fence, a cottage, a gift, a hill,
// the road), counted once however many meshes it has. It is in sight when one of its meshes is in
// the view, not lost in the fog and at least 2 px across. The sleigh, its team and Santa are not
// props. Only the engine's scene is read, so that builds with different renderers compare.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Engine.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

class PropsInSight {
public:
    struct Count {
        int props = 0;
        int meshes = 0;  // of those props
    };

    Count count(Engine& engine) {
        Count c;
        Camera* camera = Camera::main();
        if (!camera) return c;
        const auto planes = viewPlanes(camera->projectionMatrix() * camera->viewMatrix());
        const glm::mat4 cameraWorld = camera->transform().worldMatrix();
        const glm::vec3 eye(cameraWorld[3]);
        const glm::vec3 forward = glm::normalize(glm::vec3(cameraWorld[2]));
        const float pixelsPerUnit = camera->projectionMatrix()[1][1] * 720.0f * 0.5f;  // the bench's window
        const RenderSettings& rs = engine.state<RenderSettings>();
        std::unordered_set<const Object*> seen;
        for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
            const Object* prop = propOf(&r->gameObject());
            if (!prop) continue;
            const Sphere& s = sphereOf(r);
            if (s.radius <= 0.0f) continue;
            const glm::mat4& m = r->transform().worldMatrix();
            glm::vec3 centre(m * glm::vec4(s.centre, 1.0f));
            float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
            float radius = s.radius * scale;
            float depth = glm::dot(centre - eye, forward);
            if (depth < -radius) continue;  // behind
            if (depth > radius) {
                if (radius * pixelsPerUnit / depth < 1.0f) continue;  // under 2 px across
                if (fogKeep(rs, depth - radius) < 1.0f / 512.0f) continue;
            }
            if (!inView(planes, centre, radius)) continue;
            ++c.meshes;
            seen.insert(prop);
        }
        c.props = int(seen.size());
        return c;
    }

private:
    struct Sphere {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };
    std::unordered_map<const geometry::MeshData*, Sphere> spheres_;

    const Sphere& sphereOf(MeshRenderer* r) {
        const geometry::MeshData* mesh = r->mesh();
        auto it = spheres_.find(mesh);
        if (it != spheres_.end()) return it->second;
        Sphere s;
        if (mesh && !mesh->positions.empty()) {
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const glm::vec3& p : mesh->positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
            s.centre = (lo + hi) * 0.5f;
            for (const glm::vec3& p : mesh->positions) s.radius = std::max(s.radius, glm::length(p - s.centre));
        }
        return spheres_[mesh] = s;
    }

    // Props stand in two places: the level (the object with the spawn point among its children) and
    // the mission scene's own surroundings ("EnvironmentStuff": ground, hills, forest, village).
    // Their children are groups (poles, gifts, scenery, forest) or things of their own (the road,
    // the ground), and the level's scenery has groups of its own.
    static const Object* propOf(const Object* o) {
        std::vector<const Object*> chain;
        for (; o; o = o->parent()) chain.push_back(o);
        std::reverse(chain.begin(), chain.end());
        for (size_t i = 0; i < chain.size(); ++i) {
            if (!holdsProps(chain[i])) continue;
            size_t prop = i + 2;
            if (i + 1 < chain.size() && chain[i + 1]->name == "Scenery") prop = i + 3;
            return chain[std::min(prop, chain.size() - 1)];
        }
        return nullptr;
    }

    static bool holdsProps(const Object* o) {
        if (o->name == "EnvironmentStuff") return true;
        for (const auto& child : o->children())
            if (child->name == "SpawnPoint") return true;
        return false;
    }

    static float fogKeep(const RenderSettings& rs, float d) {
        if (!rs.fog || d <= 0.0f) return 1.0f;
        if (rs.fogMode == FogMode::Linear)
            return std::clamp((rs.fogEndDistance - d) / std::max(rs.fogEndDistance - rs.fogStartDistance, 0.001f), 0.0f, 1.0f);
        if (rs.fogMode == FogMode::Exponential) return std::exp(-rs.fogDensity * d);
        return std::exp(-rs.fogDensity * rs.fogDensity * d * d);
    }

    // Gribb–Hartmann planes of the view-projection, normalised.
    static std::array<glm::vec4, 6> viewPlanes(const glm::mat4& vp) {
        glm::mat4 t = glm::transpose(vp);
        std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
        return planes;
    }

    static bool inView(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float radius) {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
        return true;
    }
};
