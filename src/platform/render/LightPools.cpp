/*
 * Draws the glow that point and spot lights throw on the ground, as flat squares added onto the
 * picture. draw() picks the lights whose reach crosses the ground in view, keeps the nearest,
 * builds one square for each, and sends them all in a single call. The fragment shader then shapes
 * each square into a round or cone-lit pool. The index buffer is filled once in the constructor;
 * the corners are rebuilt at each draw.
 */
#include "platform/render/LightPools.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ShaderCommon.h"

namespace {
// Sizes the index buffer (8 squares, 48 indices), so draw() must not send more pools than this.
constexpr int kMaxPools = 8;
// Without the gap the squares would lie at the ground's own depth and flicker against it.
constexpr float kLift = 0.05f;  // above the ground level, over a road laid on it

// The four corners of a square carry the same light, so it is passed on flat; only the position
// and the fog share are interpolated. aLight.w is the range and aColor.w the spot cone's cosine,
// with -2 for a point light.
const std::string kVertex = std::string(kFogGlsl) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aLight;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uStrength;
out vec3 vWorld;
flat out vec4 vLight;
flat out vec4 vColor;
flat out vec3 vDirection;
out float vKeep;
void main() {
    vWorld = aPosition;
    vLight = aLight;
    vColor = aColor;
    vDirection = aDirection;
    vKeep = fogKeep(length(aPosition - uCameraPosition)) * uStrength;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// As the meshes' corners work out a light, for ground facing up with the snow's whiteness.
const char* kFragment = R"(
in vec3 vWorld;
flat in vec4 vLight;
flat in vec4 vColor;
flat in vec3 vDirection;
in float vKeep;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = vLight.xyz - vWorld;
    float r = max(vLight.w, 0.0001);
    float fall = clamp(1.0 - dot(d, d) / (r * r), 0.0, 1.0);
    vec3 l = d * inversesqrt(max(dot(d, d), 1e-8));
    float spot = vColor.w < -1.5 ? 1.0 : smoothstep(vColor.w, mix(vColor.w, 1.0, 0.2), dot(-l, vDirection));
    float k = (max(l.y, 0.0) * 0.8 + 0.2) * fall * fall * spot * vKeep;
    fragColor = vec4(vColor.rgb * k, 1.0);
}
)";
}  // namespace

LightPools::LightPools() : program_("light pools", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &indices_);
    std::vector<uint32_t> idx;
    // Two triangles for each square: square 1 gives 4, 5, 6, 4, 6, 7.
    for (uint32_t q = 0; q < kMaxPools; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindVertexArray(vao_);
    // The vertex array remembers this binding, so it must be bound first; draw() then needs to
    // bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

LightPools::~LightPools() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &indices_);
}

// Returns the number of draw calls made, 0 or 1.
int LightPools::draw(const FrameContext& f) {
    if (!ok() || f.lights.empty()) return 0;
    // The lights that reach the ground in view, nearest the camera first.
    struct Pool {
        float distance;
        const FrameContext::LocalLight* light;
        glm::vec3 centre;
        float radius;
    };
    std::vector<Pool> pools;
    for (const auto& l : f.lights) {
        float height = l.position.y - (f.groundLevel + kLift), range = l.position.w;
        // A light whose sphere misses the ground plane makes no pool; this also keeps the square
        // root below from going negative.
        if (height < -range || height > range) continue;
        glm::vec3 centre(l.position.x, f.groundLevel + kLift, l.position.z);
        // The circle in which the light's sphere cuts the ground: range 10 at height 6 gives
        // radius 8. The shader's falloff reaches zero on that circle, so the square's corners add
        // nothing.
        float radius = std::sqrt(range * range - height * height);
        if (!f.sphereVisible(centre, radius)) continue;
        // Measured to the pool's rim, so it is negative when the camera is within the radius. The
        // light is kept by pointer, which holds as long as f.lights is unchanged.
        pools.push_back({glm::length(centre - f.cameraPosition) - radius, &l, centre, radius});
    }
    if (pools.empty()) return 0;
    std::sort(pools.begin(), pools.end(), [](const Pool& a, const Pool& b) { return a.distance < b.distance; });
    // Sorted first, so the cut drops the farthest pools.
    pools.resize(std::min<size_t>(pools.size(), kMaxPools));

    corners_.clear();
    for (const Pool& p : pools) {
        const auto& l = *p.light;
        // The corners go round the square in order, as the index pattern 0, 1, 2, 0, 2, 3 expects.
        for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            Corner k{};
            glm::vec3 at = p.centre + glm::vec3(c.x, 0, c.y) * p.radius;
            std::copy_n(glm::value_ptr(at), 3, k.position);
            std::copy_n(glm::value_ptr(l.position), 4, k.light);
            std::copy_n(glm::value_ptr(l.color), 4, k.color);
            std::copy_n(glm::value_ptr(l.direction), 3, k.direction);
            corners_.push_back(k);
        }
    }
    glBindVertexArray(vao_);
    // Must come before the attribute calls, which read from the buffer it leaves bound.
    vertices_.upload(corners_.data(), corners_.size() * sizeof(Corner));
    const GLsizei stride = sizeof(Corner);
    gl::attribute(0, 3, GL_FLOAT, stride, offsetof(Corner, position));
    gl::attribute(1, 4, GL_FLOAT, stride, offsetof(Corner, light));
    gl::attribute(2, 4, GL_FLOAT, stride, offsetof(Corner, color));
    gl::attribute(3, 3, GL_FLOAT, stride, offsetof(Corner, direction));

    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform4fv(program_.uniform("uFogK"), 1, glm::value_ptr(f.fogK));
    // Sunlit snow all but drowns a lantern's pool; by night it shows in full.
    float sun = std::max({f.sunColor.r, f.sunColor.g, f.sunColor.b});
    // The brightest sun channel sets the strength: 0 gives the full 0.6, 1.0 gives 0.15, and from
    // 1.1 up it stays at 0.09.
    glUniform1f(program_.uniform("uStrength"), 0.6f * std::clamp(1.25f - sun, 0.15f, 1.0f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Pools are tested against the scene's depth but don't write their own, so overlapping ones
    // don't hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in whatever order the pools are drawn, and a pool faded to
    // black by fog changes nothing.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawElements(GL_TRIANGLES, GLsizei(pools.size() * 6), GL_UNSIGNED_INT, nullptr);
    // Blending goes off and depth writes and the GL_LESS test come back for whatever draws next;
    // face culling stays off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    return 1;
}
