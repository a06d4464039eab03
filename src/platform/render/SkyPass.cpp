/*
 * Draws the sky behind whatever is in the depth buffer: a coloured dome, then stars and a sun
 * added over it as GL points. The constructor builds the geometry once, and draw() changes only
 * uniforms and the sun's single vertex. Everything is placed on the far plane, so draw() belongs
 * after the solid scene, with depth cleared to 1. The dome ends just below the horizon, and the
 * caller fills the rest by clearing the frame with clearColor() beforehand.
 */
#include "platform/render/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/SkyMaterial.h"

namespace {
constexpr float kPi = 3.14159265f;
// Shared by the dome's geometry and lowColor(), so the clear colour follows when this changes.
constexpr float kLowestRing = -10.0f;  // degrees

// Colours are worked out per vertex and interpolated between rings. The top colour is reached
// where pow(up, 0.7) is 0.6, at about 29 degrees up, and the ground colour at about 14.5 degrees
// down. Writing w as z makes the depth exactly 1 after the divide.
const char* kDomeVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
out vec3 vColor;
void main() {
    float up = aDirection.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.6, pow(up, 0.7)))
                       : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -up));  // keep in step with lowColor()
    vColor = c * uExposure;
    vec4 p = uViewRotationProjection * vec4(aDirection, 1.0);
    gl_Position = p.xyww;  // on the far plane
}
)";

const char* kDomeFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Stars (size 2, brightness per star) and the sun (one big point, a disc in a soft glow).
const char* kPointVertex = R"(
layout(location = 0) in vec4 aStar;  // direction, brightness
uniform mat4 uViewRotationProjection;
uniform float uSize;
uniform vec3 uColor;
out vec3 vColor;
void main() {
    vColor = uColor * aStar.w * smoothstep(0.02, 0.25, aStar.y + step(1.5, aStar.w));
    vec4 p = uViewRotationProjection * vec4(aStar.xyz, 1.0);
    gl_Position = p.xyww;
    gl_PointSize = uSize;
}
)";

// r is 0 at the point's centre and 4 at the middle of its edges, where the glow has just faded
// out; the max keeps the corners from going negative. At r = 2 only glow is left, 0.35 * 0.5^3,
// about 0.04.
const char* kPointFragment = R"(
uniform float uSun;  // 1: shape the point as a sun with its glow; 0: a plain star
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord * 2.0 - 1.0) * 4.0;  // in disc radii; the glow reaches 4
    float disc = 1.0 - smoothstep(0.8, 1.0, r);
    float glow = 0.35 * pow(max(0.0, 1.0 - r / 4.0), 3.0);
    float k = uSun > 0.5 ? disc + glow : 1.0;
    fragColor = vec4(vColor * k, 1.0);
}
)";

// The colour of the dome's lowest ring, for the clear colour under it.
glm::vec3 lowColor(const SkyMaterial& sky) {
    // Repeats the dome shader's lower blend on the CPU: sin 10 degrees is 0.174, over 0.25 gives
    // 0.69, and smoothing makes it 0.78, so the result is 78% ground colour.
    float below = -std::sin(glm::radians(kLowestRing));
    float t = std::clamp(below / 0.25f, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return glm::mix(glm::vec3(sky.GetColor("_HorizonColor")), glm::vec3(sky.GetColor("_GroundColor")), t) *
           sky.GetFloat("_Exposure");
}

std::vector<float> domeVertices(std::vector<uint32_t>& indices) {
    // Rings packed close round the horizon, where the gradient changes fastest. The dome stops a
    // little below the horizon: under it lies the ground, and the clear colour (the dome's lowest
    // colour) fills whatever is left, without a pixel to shade.
    const float elevations[] = {kLowestRing, -2, 0, 2, 5, 9, 14, 21, 30, 45, 65, 90};
    // Each ring stores its first vertex again at the end, 25 in all, so the index arithmetic never
    // has to wrap round.
    const int sides = 24, rings = int(std::size(elevations));
    std::vector<float> v;
    for (float e : elevations)
        for (int s = 0; s <= sides; ++s) {
            float lat = glm::radians(e), lon = 2 * kPi * float(s) / float(sides);
            v.insert(v.end(), {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            // a and b lie on the lower ring, c and d above them. The first quad has a 0, b 1, c
            // 25, d 26. At 90 degrees the ring shrinks to one point, so one triangle of each top
            // quad has no area.
            uint32_t a = uint32_t(r * (sides + 1) + s), b = a + 1, c = a + uint32_t(sides + 1), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return v;
}

std::vector<float> starField(int count) {
    std::mt19937 rng(2412);  // the same sky every night
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<float> v;
    for (int i = 0; i < count; ++i) {
        // Picking the height evenly spreads stars evenly over the sphere's surface, where picking
        // the angle would crowd them overhead. r keeps the direction at unit length: y 0.6 gives r
        // 0.8.
        float y = 0.03f + 0.97f * u(rng), a = 2 * kPi * u(rng), r = std::sqrt(1 - y * y);
        // The product of two random numbers leans towards 0, so faint stars outnumber bright ones.
        float brightness = 0.35f + 0.65f * u(rng) * u(rng);
        v.insert(v.end(), {r * std::cos(a), y, r * std::sin(a), brightness});
    }
    return v;
}

// The attribute captures the buffer bound at that moment, so the buffer is bound first. The caller
// owns both names and must delete them.
GLuint pointVao(GLuint& vbo, const std::vector<float>& data) {
    GLuint vao;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    gl::attribute(0, 4, GL_FLOAT, 4 * sizeof(float), 0);
    glBindVertexArray(0);
    return vao;
}
}  // namespace

SkyPass::SkyPass() : dome_("sky dome", kDomeVertex, kDomeFragment), points_("sky points", kPointVertex, kPointFragment) {
    std::vector<uint32_t> indices;
    std::vector<float> dome = domeVertices(indices);
    domeIndices_ = GLsizei(indices.size());
    glGenVertexArrays(1, &domeVao_);
    glGenBuffers(1, &domeVbo_);
    glGenBuffers(1, &domeIbo_);
    glBindVertexArray(domeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dome.size() * sizeof(float)), dome.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must happen while domeVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    gl::attribute(0, 3, GL_FLOAT, 3 * sizeof(float), 0);
    glBindVertexArray(0);

    std::vector<float> stars = starField(900);
    stars_ = GLsizei(stars.size() / 4);
    starVao_ = pointVao(starVbo_, stars);
    // A fourth value of 2 marks the sun: the point shader then adds 1 to its height, which spares
    // it the fade that stars get near the horizon. The direction is a placeholder that draw()
    // overwrites.
    sunVao_ = pointVao(sunVbo_, {0, 1, 0, 2});
    GLfloat range[2] = {1, 64};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    maxPointSize_ = range[1];
}

// Deleting needs the GL context still current, so the pass must go before the window's context
// does.
SkyPass::~SkyPass() {
    GLuint vaos[] = {domeVao_, starVao_, sunVao_}, buffers[] = {domeVbo_, domeIbo_, starVbo_, sunVbo_};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(4, buffers);
}

glm::vec3 SkyPass::clearColor(const SkyMaterial& sky) { return lowColor(sky); }

int SkyPass::draw(const FrameContext& f, const SkyMaterial& sky) {
    if (!ok()) return 0;
    glm::mat4 vp = f.projection * glm::mat4(glm::mat3(f.view));  // the sky turns with the view, never moves
    float exposure = sky.GetFloat("_Exposure");
    auto rgb = [&](const char* name) { return glm::vec3(sky.GetColor(name)); };
    int calls = 0;

    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value of 1, so GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The dome is seen from inside, so its triangles are drawn whichever way they wind.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    dome_.use();
    glUniformMatrix4fv(dome_.uniform("uViewRotationProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(dome_.uniform("uTop"), 1, glm::value_ptr(rgb("_TopColor")));
    glUniform3fv(dome_.uniform("uHorizon"), 1, glm::value_ptr(rgb("_HorizonColor")));
    glUniform3fv(dome_.uniform("uGround"), 1, glm::value_ptr(rgb("_GroundColor")));
    glUniform1f(dome_.uniform("uExposure"), exposure);
    glBindVertexArray(domeVao_);
    glDrawElements(GL_TRIANGLES, domeIndices_, GL_UNSIGNED_INT, nullptr);
    ++calls;

    // Stars and sun add their light to the sky behind them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
#ifdef GL_PROGRAM_POINT_SIZE
    // Desktop GL ignores gl_PointSize unless this is enabled; OpenGL ES has no such switch and
    // always uses it.
    if (epoxy_is_desktop_gl()) glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    points_.use();
    glUniformMatrix4fv(points_.uniform("uViewRotationProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    float stars = sky.GetFloat("_Stars");
    if (stars > 0.0f) {
        glUniform1f(points_.uniform("uSize"), std::min(2.0f, maxPointSize_));
        glUniform3fv(points_.uniform("uColor"), 1, glm::value_ptr(glm::vec3(std::min(stars, 1.0f) * exposure)));
        glUniform1f(points_.uniform("uSun"), 0.0f);
        glBindVertexArray(starVao_);
        // `_Stars` sets both number and brightness: 0.5 draws 450 of the 900 at half strength. The
        // stars are in random order, so a shorter run thins the sky evenly.
        glDrawArrays(GL_POINTS, 0, GLsizei(float(stars_) * std::min(stars, 1.0f)));
        ++calls;
    }
    glm::vec3 toSun = -f.sunDirection;
    float sunSize = sky.GetFloat("_SunSize");
    // The sun is still drawn until it is about 11.5 degrees below the horizon, so its glow does
    // not vanish as the disc sets.
    if (glm::length(f.sunColor) > 0.0f && sunSize > 0.0f && toSun.y > -0.2f) {
        // The disc's radius on screen, and four times that for the glow round it.
        float radiusPx = std::tan(sunSize) * f.projection[1][1] * float(f.viewport.y) * 0.5f;
        float data[4] = {toSun.x, toSun.y, toSun.z, 2.0f};
        glBindBuffer(GL_ARRAY_BUFFER, sunVbo_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof data, data);
        // Point size is a diameter, so a glow of four radii needs eight. With `_SunSize` 0.045, a
        // 60 degree view and 1080 pixels of height, the radius is about 42 and the size 337. Where
        // the driver's limit is lower, disc and glow shrink together.
        glUniform1f(points_.uniform("uSize"), std::min(radiusPx * 8.0f, maxPointSize_));
        glUniform3fv(points_.uniform("uColor"), 1, glm::value_ptr(rgb("_SunColor") * exposure));
        glUniform1f(points_.uniform("uSun"), 1.0f);
        glBindVertexArray(sunVao_);
        glDrawArrays(GL_POINTS, 0, 1);
        ++calls;
    }
    glBindVertexArray(0);
    // Puts back blending, depth writes and the depth test's comparison. Face culling stays off, so
    // a later pass that relies on it must enable it.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return calls;
}
