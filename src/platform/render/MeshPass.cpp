#include "platform/render/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/Object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderCommon.h"

namespace {
// Lighting and fog are worked out per vertex (big faces are cut up small enough for that), so
// that the pixels only interpolate a colour: a software rasteriser draws them much faster.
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
out vec3 vWorld;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 light = ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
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
    vColor = vec4(iColor.rgb * light, iColor.a);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const std::string kFragment = std::string(kFogGlsl) + R"(
uniform vec3 uCameraPosition;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
void main() {
    float keep = fogKeep(length(vWorld - uCameraPosition));
    fragColor = vec4(mix(uFogColor.rgb, vColor.rgb, keep), vColor.a);
}
)";

// Faces longer than this (in the mesh's own units) are cut in four until they are not, so that
// fog and lights, worked out at the corners, stay true across them.
constexpr float kMaxEdge = 1e9f;

void addFlat(std::vector<float>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, int depth) {
    float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    if (longest > kMaxEdge && depth < 8) {
        glm::vec3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
        addFlat(out, a, ab, ca, n, depth + 1);
        addFlat(out, ab, b, bc, n, depth + 1);
        addFlat(out, ca, bc, c, n, depth + 1);
        addFlat(out, ab, bc, ca, n, depth + 1);
        return;
    }
    for (glm::vec3 p : {a, b, c}) out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Flat shading: every triangle gets its own three vertices with the face's normal, turned to
// the side the mesh's own normals point to.
std::vector<float> flatVertices(const geometry::MeshData& m) {
    std::vector<float> out;
    out.reserve(m.indices.size() * 6);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        if (i[0] >= m.positions.size() || i[1] >= m.positions.size() || i[2] >= m.positions.size()) continue;
        glm::vec3 a = m.positions[i[0]], b = m.positions[i[1]], c = m.positions[i[2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-12f) continue;
        n = glm::normalize(n);
        if (m.normals.size() == m.positions.size()) {
            glm::vec3 given = m.normals[i[0]] + m.normals[i[1]] + m.normals[i[2]];
            if (glm::dot(given, n) < 0) {
                n = -n;
                std::swap(i[1], i[2]);
            }
        }
        addFlat(out, m.positions[i[0]], m.positions[i[1]], m.positions[i[2]], n, 0);
    }
    return out;
}

void writeInstance(float* model, float* normal, float* color, const glm::mat4& m, const glm::vec4& c) {
    std::copy_n(glm::value_ptr(m), 16, model);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    std::copy_n(glm::value_ptr(n), 9, normal);
    std::copy_n(glm::value_ptr(c), 4, color);
}
}  // namespace

MeshPass::MeshPass() : program_("mesh", kVertex, kFragment) {}

MeshPass::~MeshPass() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
}

MeshPass::GpuMesh* MeshPass::gpuMesh(MeshRenderer& r) {
    const geometry::MeshData* data = r.mesh();
    if (!data) return nullptr;
    auto [it, fresh] = meshes_.try_emplace(r.meshKey());
    GpuMesh& g = it->second;
    if (!fresh) return g.vertexCount ? &g : nullptr;

    std::vector<float> vertices = flatVertices(*data);
    g.vertexCount = GLsizei(vertices.size() / 6);
    if (!g.vertexCount) return nullptr;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : data->positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    g.centre = (lo + hi) * 0.5f;
    for (auto& p : data->positions) g.radius = std::max(g.radius, glm::length(p - g.centre));

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

void MeshPass::setUniforms(const FrameContext& f) {
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform3fv(program_.uniform("uSunDirection"), 1, glm::value_ptr(f.sunDirection));
    glUniform3fv(program_.uniform("uSunColor"), 1, glm::value_ptr(f.sunColor));
    glUniform3fv(program_.uniform("uAmbientSky"), 1, glm::value_ptr(f.ambientSky));
    glUniform3fv(program_.uniform("uAmbientEquator"), 1, glm::value_ptr(f.ambientEquator));
    glUniform3fv(program_.uniform("uAmbientGround"), 1, glm::value_ptr(f.ambientGround));
    glUniform1i(program_.uniform("uLightCount"), f.lightCount);
    glUniform4fv(program_.uniform("uLightPosition"), FrameContext::kMaxLights, glm::value_ptr(f.lightPosition[0]));
    glUniform4fv(program_.uniform("uLightColor"), FrameContext::kMaxLights, glm::value_ptr(f.lightColor[0]));
    glUniform4fv(program_.uniform("uLightDirection"), FrameContext::kMaxLights, glm::value_ptr(f.lightDirection[0]));
    glUniform4fv(program_.uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform4fv(program_.uniform("uFog"), 1, glm::value_ptr(f.fog));
}

int MeshPass::drawBatch(const GpuMesh& mesh, const Instance* instances, size_t count) {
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
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, GLsizei(count));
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
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        if (!frame.sphereVisible(centre, mesh->radius * scale)) continue;
        Batch& batch = (color.a < 1.0f ? clear_ : opaque_)[mesh];
        batch.mesh = mesh;
        Instance& in = batch.instances.emplace_back();
        writeInstance(in.model, in.normal, in.color, model, color);
        if (color.a < 1.0f) batch.depth.push_back(glm::dot(centre - frame.cameraPosition, frame.cameraForward));
        ++counts.instances;
    }

    setUniforms(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (auto& [m, b] : opaque_) counts.drawCalls += drawBatch(*b.mesh, b.instances.data(), b.instances.size());

    // See-through meshes: far to near, one by one (few of them), without writing depth.
    struct Item {
        float depth;
        const GpuMesh* mesh;
        const Instance* instance;
    };
    std::vector<Item> items;
    for (auto& [m, b] : clear_)
        for (size_t i = 0; i < b.instances.size(); ++i) items.push_back({b.depth[i], b.mesh, &b.instances[i]});
    if (!items.empty()) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& it : items) counts.drawCalls += drawBatch(*it.mesh, it.instance, 1);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return counts;
}
