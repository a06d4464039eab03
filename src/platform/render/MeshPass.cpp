#include "platform/render/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/Object.h"
#include "platform/render/FlatMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderCommon.h"

namespace {
// Lighting and fog are worked out per vertex, so that the pixels only interpolate a colour: a
// software rasteriser draws them much faster. Meshes with big faces (a ground, a road) take
// their fog per pixel instead (PIXEL_FOG), as it changes too much across a face.
const std::string kVertex = std::string(kFogGlsl) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iLocalLights;  // 0 for meshes too big to take lights at their corners
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightDirection[4];
out vec4 vColor;
#ifdef PIXEL_FOG
out vec3 vEye;
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 light = ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uLightCount && iLocalLights > 0.5; ++i) {
        vec3 d = uLightPosition[i].xyz - world.xyz;
        float dist = length(d);
        vec3 l = d / max(dist, 0.0001);
        float r = max(uLightPosition[i].w, 0.0001);
        float fall = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
        float cone = uLightColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDirection[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * spot;
    }
#ifdef PIXEL_FOG
    vEye = world.xyz - uCameraPosition;
    vColor = vec4(iColor.rgb * light, iColor.a);
#else
    float keep = fogKeep(length(world.xyz - uCameraPosition));
    vColor = vec4(mix(uFogColor.rgb, iColor.rgb * light, keep), iColor.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

const std::string kFragment = std::string(kFogGlsl) + R"(
in vec4 vColor;
#ifdef PIXEL_FOG
in vec3 vEye;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef PIXEL_FOG
    fragColor = vec4(mix(uFogColor.rgb, vColor.rgb, fogKeep(length(vEye))), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

// Faces longer than this (in the mesh's own units) get their fog per pixel, and no point or
// spot lights (they would smear across the face from its corners).
constexpr float kMaxEdge = 32.0f;
const std::string kPixelFog = "#define PIXEL_FOG 1\n";

float maxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

void writeInstance(float* model, float* normal, float* color, const glm::mat4& m, const glm::vec4& c) {
    std::copy_n(glm::value_ptr(m), 16, model);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    std::copy_n(glm::value_ptr(n), 9, normal);
    std::copy_n(glm::value_ptr(c), 4, color);
}
}  // namespace

MeshPass::MeshPass()
    : program_("mesh", kVertex, kFragment), pixelFog_("mesh, fog per pixel", kPixelFog + kVertex, kPixelFog + kFragment) {}

MeshPass::~MeshPass() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
}

MeshPass::GpuMesh* MeshPass::gpuMesh(MeshRenderer& r) {
    const geometry::MeshData* data = r.mesh();
    if (!data) return nullptr;
    auto [it, fresh] = meshes_.try_emplace(r.meshKey());
    GpuMesh& g = it->second;
    if (!fresh) return g.indexCount ? &g : nullptr;

    FlatMesh flat = makeFlatMesh(*data);
    g.longestEdge = flat.longestEdge;
    g.indexCount = GLsizei(flat.indices.size());
    if (!g.indexCount) return nullptr;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : data->positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    g.centre = (lo + hi) * 0.5f;
    for (auto& p : data->positions) g.radius = std::max(g.radius, glm::length(p - g.centre));

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flat.vertices.size() * sizeof(float)), flat.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(flat.indices.size() * sizeof(uint32_t)), flat.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    for (GLuint a = 2; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

void MeshPass::setUniforms(gl::Program& p, const FrameContext& f) {
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(f.sunDirection));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(f.sunColor));
    glUniform3fv(p.uniform("uAmbientSky"), 1, glm::value_ptr(f.ambientSky));
    glUniform3fv(p.uniform("uAmbientEquator"), 1, glm::value_ptr(f.ambientEquator));
    glUniform3fv(p.uniform("uAmbientGround"), 1, glm::value_ptr(f.ambientGround));
    glUniform1i(p.uniform("uLightCount"), f.lightCount);
    glUniform4fv(p.uniform("uLightPosition"), FrameContext::kMaxLights, glm::value_ptr(f.lightPosition[0]));
    glUniform4fv(p.uniform("uLightColor"), FrameContext::kMaxLights, glm::value_ptr(f.lightColor[0]));
    glUniform4fv(p.uniform("uLightDirection"), FrameContext::kMaxLights, glm::value_ptr(f.lightDirection[0]));
    glUniform4fv(p.uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform4fv(p.uniform("uFogK"), 1, glm::value_ptr(f.fogK));
}

int MeshPass::drawBatch(const GpuMesh& mesh, const Instance* instances, size_t count, Counts& counts) {
    if (!count) return 0;
    instanceBuffer_.upload(instances, count * sizeof(Instance));
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const GLsizei stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, localLights)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    counts.triangles += int(mesh.indexCount / 3 * count);
    return 1;
}

MeshPass::Counts MeshPass::draw(const FrameContext& frame) {
    Counts counts;
    if (!ok()) return counts;
    for (auto& [m, b] : opaque_) b.instances.clear();
    for (auto& [m, b] : clear_) b.instances.clear(), b.depth.clear();

    float localReach = 0.0f;
    for (int i = 0; i < frame.lightCount; ++i) localReach = std::max(localReach, frame.lightPosition[size_t(i)].w);
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        glm::vec4 color = r->color();
        if (color.a <= 0.0f) continue;
        GpuMesh* mesh = gpuMesh(*r);
        if (!mesh) continue;
        glm::mat4 model = r->transform().worldMatrix();
        glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->centre, 1.0f));
        float scale = maxScale(model);
        if (!frame.sphereVisible(centre, mesh->radius * scale) || frame.lost(centre, mesh->radius * scale)) continue;
        bool pixelFog = mesh->longestEdge * scale > kMaxEdge;
        Batch& batch = (color.a < 1.0f ? clear_ : opaque_)[{mesh, pixelFog}];
        batch.mesh = mesh;
        batch.pixelFog = pixelFog;
        Instance& in = batch.instances.emplace_back();
        writeInstance(in.model, in.normal, in.color, model, color);
        // Point and spot lights are worked out at the corners: on a face much bigger than a
        // light's reach they would smear across it, so big meshes (ground, roads) go without.
        in.localLights = !pixelFog && mesh->radius * scale <= localReach ? 1.0f : 0.0f;
        if (color.a < 1.0f) batch.depth.push_back(glm::dot(centre - frame.cameraPosition, frame.cameraForward));
        ++counts.instances;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (gl::Program* p : {&program_, &pixelFog_}) {
        setUniforms(*p, frame);
        for (auto& [m, b] : opaque_)
            if (b.pixelFog == (p == &pixelFog_))
                counts.drawCalls += drawBatch(*b.mesh, b.instances.data(), b.instances.size(), counts);
    }

    // See-through meshes: far to near, one by one (few of them), without writing depth.
    struct Item {
        float depth;
        const Batch* batch;
        const Instance* instance;
    };
    std::vector<Item> items;
    for (auto& [key, b] : clear_)
        for (size_t i = 0; i < b.instances.size(); ++i) items.push_back({b.depth[i], &b, &b.instances[i]});
    if (!items.empty()) {
        gl::Program* used = &pixelFog_;  // the program the opaque meshes left set up
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& it : items) {
            gl::Program& p = it.batch->pixelFog ? pixelFog_ : program_;
            if (&p != used) setUniforms(p, frame), used = &p;
            counts.drawCalls += drawBatch(*it.batch->mesh, it.instance, 1, counts);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return counts;
}
