/*
 * Builds the GLSL text of the mesh and dot shaders by joining strings, and repeats two of the
 * lighting formulas in C++. Switches are put in front of one shared body, so a variant differs
 * only in which #ifdef branches remain. The vertex stage works out a colour and the fragment stage
 * passes it on or fogs it, so both must be built with the same perPixel: it decides whether vWorld
 * runs between them. The C++ skyAndSun and shoulder must stay equal to the GLSL ones, or geometry
 * lit beforehand will not match instances lit in the shader.
 */
#include "platform/render/MeshShading.h"

#include "platform/render/ShaderCommon.h"

namespace mesh_shading {
namespace {
// uLightCount must not exceed 4, the length of the light arrays. The falloff is squared so that it
// flattens out at the range: at half the range it is (1 - 0.25)² = 0.56, at the full range 0. A
// spot reaches full strength a fifth of the way from its cone cosine to 1: with 0.8 it fades in
// between 0.8 and 0.84.
const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[4];   // w: range
uniform vec4 uLightColor[4];      // w: spot cone cosine, -2 for a point light
uniform vec4 uLightDirection[4];

vec3 skyAndSun(vec3 n) {
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    return ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
}

vec3 localLights(vec3 n, vec3 world) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - world;
        float r = max(uLightPosition[i].w, 0.0001);
        float fall = clamp(1.0 - dot(d, d) / (r * r), 0.0, 1.0);
        vec3 l = d * inversesqrt(max(dot(d, d), 1e-8));
        float cone = uLightColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDirection[i].xyz));
        // A little light reaches faces turned partly away, as it does off the snow around them.
        light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * 0.8 + 0.2) * fall * fall * spot;
    }
    return light;
}

// Linear up to the knee, then easing towards 1.
vec3 shoulder(vec3 c) {
    const float knee = 0.62;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}
)";

// The columns of m are the instance's scaled axes. Dividing the normal by the squared scales
// before multiplying by m leaves one inverse scale: stretched 2 along x, that part becomes n / 4 *
// 2 = n / 2. The static branch clamps to 1 after adding local lights, since it applies no shoulder
// of its own.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Static: the colour lit by the sky and the sun (a glowing face's glow), and the base colour the
// nearby lights fall on (black for a glowing face). Instances: the colour, and a glow if a > 0.5.
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmissive;
#ifndef STATIC
layout(location = 4) in vec4 iRow0;      // the instance's placement: the top three rows of its matrix
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
#endif
uniform mat4 uViewProjection;
out vec4 vColor;
#ifdef PER_PIXEL
out vec3 vWorld;
#endif
void main() {
#ifdef STATIC
    // Lit by the sky and the sun already (the colour), the nearby lights added on the base colour.
    vec3 world = aPosition;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vec3 c = aColor.rgb;
#ifdef LOCAL_LIGHTS
    c = min(c + aEmissive.rgb * localLights(normalize(aNormal), world), vec3(1.0));
#endif
    vColor = vec4(mix(uFogColor.rgb, c, fogKeep(length(world - uCameraPosition))), aColor.a);
#else
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    // The normal through the inverse transpose of rotation × scale: divide by the squared scales.
    mat3 m = transpose(mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz));
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-12))));
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef PER_PIXEL
    // A big face is flat: the sky and the sun light it evenly, only the fog changes across it
    // (the point lights' pools are laid on it afterwards).
    vWorld = world;
    vColor = vec4(aEmissive.a > 0.5 ? aEmissive.rgb : shoulder(aColor.rgb * skyAndSun(n)), aColor.a);
#else
    vec3 c = aEmissive.a > 0.5 ? aEmissive.rgb : shoulder(aColor.rgb * (skyAndSun(n) + localLights(n, world)));
    vColor = vec4(mix(uFogColor.rgb, c, fogKeep(length(world - uCameraPosition))), aColor.a);
#endif
#endif
}
)";

// Fog follows the distance to the camera, which corner values cannot describe on a big face: with
// the camera near its middle, far corners alone would fog the near part too.
const char* kFragmentBody = R"(
in vec4 vColor;
#ifdef PER_PIXEL
in vec3 vWorld;
uniform vec3 uCameraPosition;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef PER_PIXEL
    fragColor = vec4(mix(uFogColor.rgb, vColor.rgb, fogKeep(length(vWorld - uCameraPosition))), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

// The colour arrives already lit, so only fog is added. Dividing by w shrinks the dot with
// distance: half width 0.5 at 800 pixels per unit and w 200 gives 2 * 0.5 * 800 / 200 = 4 pixels.
// The floor on w keeps the division finite.
const char* kDotVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aHalfWidth;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uPixelsPerUnit;  // on the screen, per world unit one unit in front of the camera
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(2.0 * aHalfWidth * uPixelsPerUnit / max(gl_Position.w, 0.01), 1.0, 8.0);
    vColor = vec4(mix(uFogColor.rgb, aColor.rgb, fogKeep(length(aPosition - uCameraPosition))), 1.0);
}
)";

// LOCAL_LIGHTS is tested only inside the STATIC branch; small instances run the light loop without
// it.
std::string defines(bool isStatic, bool perPixel, bool lights) {
    return std::string(isStatic ? "#define STATIC 1\n" : "") + (perPixel ? "#define PER_PIXEL 1\n" : "") +
           (lights ? "#define LOCAL_LIGHTS 1\n" : "");
}
}  // namespace

// The order matters: the switches must precede the #ifdef lines that test them, and the body calls
// functions from the two pieces before it.
std::string vertexSource(bool isStatic, bool perPixel, bool lights) {
    return defines(isStatic, perPixel, lights) + kFogGlsl + kLighting + kVertexBody;
}

// Its one output is vColor, which fits the fragment source built with perPixel false.
std::string dotVertexSource() { return std::string(kFogGlsl) + kDotVertex; }

std::string fragmentSource(bool perPixel) { return defines(false, perPixel, false) + kFogGlsl + kFragmentBody; }

// The normal must be of unit length, as its y is the mixing weight: 0.25 gives three quarters
// equator and one quarter sky. The sun direction is the way the light travels, hence the minus.
glm::vec3 skyAndSun(const FrameContext& f, glm::vec3 n) {
    glm::vec3 ambient = n.y >= 0.0f ? glm::mix(f.ambientEquator, f.ambientSky, n.y) : glm::mix(f.ambientEquator, f.ambientGround, -n.y);
    return ambient + f.sunColor * std::max(glm::dot(n, -f.sunDirection), 0.0f);
}

// The curve leaves the knee with slope 1, so no edge shows there. An input of 1.0 gives 0.62 +
// 0.38 * (1 - exp(-1)) = 0.86.
glm::vec3 shoulder(glm::vec3 c) {
    const float knee = 0.62f;
    glm::vec3 over = glm::max(c - knee, glm::vec3(0.0f));
    return glm::min(c, glm::vec3(knee)) + (1.0f - knee) * (1.0f - glm::exp(-over / (1.0f - knee)));
}
}  // namespace mesh_shading
