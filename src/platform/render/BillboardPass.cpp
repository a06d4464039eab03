#include "platform/render/BillboardPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderCommon.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

namespace {
const std::string kVertex = std::string(kFogGlsl) + R"(
layout(location = 0) in vec3 iCentre;
layout(location = 1) in vec3 iAxisX;
layout(location = 2) in vec3 iAxisY;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iUv;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vUv;
out float vKeep;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));  // a strip: 00 10 01 11
    vec3 world = iCentre + (corner.x * 2.0 - 1.0) * iAxisX + (corner.y * 2.0 - 1.0) * iAxisY;
    vColor = iColor;
    vUv = vec2(mix(iUv.x, iUv.z, corner.x), mix(iUv.w, iUv.y, corner.y));
    vKeep = fogKeep(length(world - uCameraPosition));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2D uAtlas;
uniform vec4 uFogColor;
uniform float uAdditive;
in vec4 vColor;
in vec2 vUv;
in float vKeep;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uAtlas, vUv) * vColor;
    // Glows fade into fog; ordinary sprites take on its colour.
    fragColor = uAdditive > 0.5 ? vec4(c.rgb, c.a * vKeep) : vec4(mix(uFogColor.rgb, c.rgb, vKeep), c.a);
}
)";

void put(float* out, glm::vec3 v) { std::copy_n(glm::value_ptr(v), 3, out); }
}  // namespace

BillboardPass::BillboardPass() : program_("billboard", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
}

BillboardPass::~BillboardPass() { glDeleteVertexArrays(1, &vao_); }

void BillboardPass::add(const FrameContext& f, bool additive, glm::vec3 centre, glm::vec3 ax, glm::vec3 ay,
                        glm::vec4 color, glm::vec4 uv) {
    float reach = std::max(glm::length(ax), glm::length(ay)) * 1.42f;
    if (color.a <= 0.0f || !f.sphereVisible(centre, reach)) return;
    Quad q;
    put(q.centre, centre);
    put(q.axisX, ax);
    put(q.axisY, ay);
    std::copy_n(glm::value_ptr(color), 4, q.color);
    std::copy_n(glm::value_ptr(uv), 4, q.uv);
    (additive ? additive_ : blended_).push_back(q);
    (additive ? additiveDepth_ : blendedDepth_).push_back(glm::dot(centre - f.cameraPosition, f.cameraForward));
}

int BillboardPass::drawQuads(std::vector<Quad>& quads, std::vector<float>& depth) {
    if (quads.empty()) return 0;
    std::vector<size_t> order(quads.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    std::vector<Quad> sorted;
    sorted.reserve(quads.size());
    for (size_t i : order) sorted.push_back(quads[i]);

    buffer_.upload(sorted.data(), sorted.size() * sizeof(Quad));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const GLsizei stride = sizeof(Quad);
    const std::pair<GLint, size_t> attrs[] = {{3, offsetof(Quad, centre)},
                                              {3, offsetof(Quad, axisX)},
                                              {3, offsetof(Quad, axisY)},
                                              {4, offsetof(Quad, color)},
                                              {4, offsetof(Quad, uv)}};
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, attrs[a].first, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(attrs[a].second));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(sorted.size()));
    return 1;
}

BillboardPass::Counts BillboardPass::draw(const FrameContext& f, TextureCache& textures) {
    Counts counts;
    if (!ok()) return counts;
    blended_.clear(), additive_.clear(), blendedDepth_.clear(), additiveDepth_.clear();

    for (SpriteRenderer* s : SpriteRenderer::enabledRenderers()) {
        const Sprite& sprite = s->sprite ? *s->sprite : Sprite::white();
        Transform& t = s->transform();
        glm::vec3 scale = t.lossyScale();
        glm::vec2 half = s->size * 0.5f * glm::vec2(scale.x, scale.y);
        glm::vec3 ax, ay;
        if (s->billboard) {
            ax = f.cameraRight * half.x;
            ay = f.cameraUp * half.y;
        } else {
            ax = t.right() * half.x;
            ay = t.up() * half.y;
        }
        add(f, s->additive, t.position(), ax, ay, s->color(), sprite.uv);
    }
    for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        const Sprite& sprite = ps->sprite ? *ps->sprite : *Sprite::find("Soft");
        bool local = ps->simulationSpace == ParticleSystem::Space::Local;
        glm::mat4 world = local ? ps->transform().worldMatrix() : glm::mat4(1.0f);
        for (const auto& p : ps->particles()) {
            float half = ps->sizeOf(p) * 0.5f;
            float a = glm::radians(p.rotation);
            float c = std::cos(a), s = std::sin(a);
            glm::vec3 ax = (f.cameraRight * c + f.cameraUp * s) * half;
            glm::vec3 ay = (f.cameraUp * c - f.cameraRight * s) * half;
            glm::vec3 centre = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
            add(f, ps->additive, centre, ax, ay, ps->colorOf(p), sprite.uv);
        }
    }
    counts.quads = int(blended_.size() + additive_.size());
    if (!counts.quads) return counts;

    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform4fv(program_.uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform4fv(program_.uniform("uFog"), 1, glm::value_ptr(f.fog));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.texture(Sprite::atlas()));
    glUniform1i(program_.uniform("uAtlas"), 0);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(program_.uniform("uAdditive"), 0.0f);
    counts.drawCalls += drawQuads(blended_, blendedDepth_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUniform1f(program_.uniform("uAdditive"), 1.0f);
    counts.drawCalls += drawQuads(additive_, additiveDepth_);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return counts;
}
