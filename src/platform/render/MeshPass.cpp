#include "platform/render/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/Object.h"
#include "platform/render/FlatMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderCommon.h"

namespace {
// The pixels only interpolate a colour worked out at the corners: a software rasteriser draws
// them much faster. The corners keep to the least work too, in three variants:
//   plain         sun and ambient light; the fog of the whole instance, reckoned once
//   LOCAL_LIGHTS  as plain, with the point and spot lights that reach the instance
//   PIXEL_FOG     big meshes (a ground, a road, a hill): fog per pixel, as it changes too much
//                 across them, and no point or spot lights (they would smear across a face)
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
layout(location = 10) in float iFog;  // the share of colour the fog leaves the instance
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
#ifdef LOCAL_LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - world.xyz;
        float dist = length(d);
        vec3 l = d / max(dist, 0.0001);
        float r = max(uLightPosition[i].w, 0.0001);
        float fall = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
        float cone = uLightColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDirection[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * spot;
    }
#endif
#ifdef PIXEL_FOG
    vEye = world.xyz - uCameraPosition;
    vColor = vec4(iColor.rgb * light, iColor.a);
#else
    vColor = vec4(mix(uFogColor.rgb, iColor.rgb * light, iFog), iColor.a);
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

// Meshes with faces longer than this, or wider than twice it, count as big.
constexpr float kMaxEdge = 16.0f;

std::string variantSource(int variant, const std::string& body) {
    const char* defines[] = {"", "#define LOCAL_LIGHTS 1\n", "#define PIXEL_FOG 1\n"};
    return defines[variant] + body;
}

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

MeshPass::MeshPass() {
    const char* names[] = {"mesh", "mesh with local lights", "mesh with fog per pixel"};
    for (int v = 0; v < kVariants; ++v)
        programs_[size_t(v)] = std::make_unique<gl::Program>(names[v], variantSource(v, kVertex), variantSource(v, kFragment));
}

bool MeshPass::ok() const {
    return std::all_of(programs_.begin(), programs_.end(), [](const auto& p) { return p && p->ok(); });
}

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
    bool fresh = false;
    GpuMesh* g = upload(r.meshKey(), *data, fresh);
    if (g && fresh && r.shape.params.shape != "box" && MeshShape::isPrimitive(r.shape.params.shape)) {
        g->shape = r.shape;
        g->roundPrimitive = true;
    }
    return g;
}

// A round primitive drawn with about one facet per dozen pixels of its outline, in steps of
// halving its sides, never under four.
MeshPass::GpuMesh* MeshPass::forSize(GpuMesh& mesh, float radiusPixels) {
    if (!mesh.roundPrimitive) return &mesh;
    float wanted = 2.0f * 3.14159265f * radiusPixels / 12.0f;
    int level = 0;
    while (level < 3 && (mesh.shape.sides >> (level + 1)) >= std::max(4.0f, wanted)) ++level;
    if (level == 0) return &mesh;
    GpuMesh*& coarse = mesh.coarser[size_t(level - 1)];
    if (!coarse) {
        MeshShape s = mesh.shape;
        s.sides = mesh.shape.sides >> level;
        std::string error;
        auto data = s.build(error);
        bool fresh = false;
        coarse = data ? upload(s.key(), *data, fresh) : nullptr;
        if (!coarse) coarse = &mesh;
    }
    return coarse;
}

MeshPass::GpuMesh* MeshPass::upload(const std::string& key, const geometry::MeshData& data, bool& fresh) {
    auto [it, added] = meshes_.try_emplace(key);
    fresh = added;
    GpuMesh& g = it->second;
    if (!added) return g.indexCount ? &g : nullptr;

    FlatMesh flat = makeFlatMesh(data);
    g.longestEdge = flat.longestEdge;
    g.indexCount = GLsizei(flat.indices.size());
    if (!g.indexCount) return nullptr;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : data.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    g.centre = (lo + hi) * 0.5f;
    for (auto& p : data.positions) g.radius = std::max(g.radius, glm::length(p - g.centre));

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

int MeshPass::variantFor(const FrameContext& f, const GpuMesh& mesh, glm::vec3 centre, float scale) {
    float radius = mesh.radius * scale;
    if (mesh.longestEdge * scale > kMaxEdge || radius > 2 * kMaxEdge) return kPixelFog;
    for (int i = 0; i < f.lightCount; ++i) {
        glm::vec4 light = f.lightPosition[size_t(i)];
        if (glm::length(glm::vec3(light) - centre) < light.w + radius) return kLocalLights;
    }
    return kPlain;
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
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, fog)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    counts.triangles += int(mesh.indexCount / 3 * count);
    return 1;
}

MeshPass::Counts MeshPass::draw(const FrameContext& frame) {
    Counts counts;
    if (!ok()) return counts;
    for (auto& [m, b] : opaque_) b.instances.clear();
    for (auto& [m, b] : clear_) b.instances.clear(), b.depth.clear();

    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        glm::vec4 color = r->color();
        if (color.a <= 0.0f) continue;
        GpuMesh* mesh = gpuMesh(*r);
        if (!mesh) continue;
        glm::mat4 model = r->transform().worldMatrix();
        glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->centre, 1.0f));
        float scale = maxScale(model);
        if (!frame.sphereVisible(centre, mesh->radius * scale) || frame.lost(centre, mesh->radius * scale)) continue;
        mesh = forSize(*mesh, frame.pixels(centre, mesh->radius * scale));
        int variant = variantFor(frame, *mesh, centre, scale);
        Batch& batch = (color.a < 1.0f ? clear_ : opaque_)[{mesh, variant}];
        batch.mesh = mesh;
        batch.variant = variant;
        Instance& in = batch.instances.emplace_back();
        writeInstance(in.model, in.normal, in.color, model, color);
        in.fog = frame.fogKeep(glm::length(centre - frame.cameraPosition));
        if (color.a < 1.0f) batch.depth.push_back(glm::dot(centre - frame.cameraPosition, frame.cameraForward));
        ++counts.instances;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (int v = 0; v < kVariants; ++v) {
        setUniforms(*programs_[size_t(v)], frame);
        for (auto& [key, b] : opaque_)
            if (b.variant == v) counts.drawCalls += drawBatch(*b.mesh, b.instances.data(), b.instances.size(), counts);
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
        int used = kVariants - 1;  // the program the opaque meshes left set up
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& it : items) {
            if (it.batch->variant != used) setUniforms(*programs_[size_t(used = it.batch->variant)], frame);
            counts.drawCalls += drawBatch(*it.batch->mesh, it.instance, 1, counts);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return counts;
}
