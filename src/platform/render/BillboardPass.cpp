/*
 * Gathers sprites and particles as flat quads and draws them in at most two draw calls per frame.
 * draw empties the lists, turns what is enabled into a centre, two half-axes, a colour and a uv
 * rectangle, and passes these to add, which drops the transparent and the out of view and files
 * the rest as blended or additive. drawQuads then sorts one list by depth, expands it into corners
 * and issues the call. A quad and its depth share an index in paired lists. One atlas serves all
 * the quads, so no texture change breaks up a batch.
 */
#include "platform/render/BillboardPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include <glm/gtc/type_ptr.hpp>

#include "platform/image/Sprite.h"
#include "platform/object/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderCommon.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

namespace {
// The fog code goes in front because main calls fogKeep, and GLSL needs a function declared before
// its use.
const std::string kVertex = std::string(kFogGlsl) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vUv;
out float vKeep;
void main() {
    vColor = aColor;
    vUv = aUv;
    vKeep = fogKeep(length(aPosition - uCameraPosition));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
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

BillboardPass::~BillboardPass() {
    glDeleteVertexArrays(1, &vao_);
    if (quadIndices_) glDeleteBuffers(1, &quadIndices_);
}

void BillboardPass::add(const FrameContext& f, bool additive, glm::vec3 centre, glm::vec3 ax, glm::vec3 ay,
                        glm::vec4 color, glm::vec4 uv) {
    // The axes are half-extents at right angles, so a corner lies at most the square root of 2
    // (about 1.414) times the longer one from the centre. Half-axes of 3 and 4 put the corners 5
    // away, within a reach of 5.68.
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

// The quads become plain triangles, four corners each, far ones first: one ordinary draw call
// (a software rasteriser runs one big batch much faster than many small instances).
int BillboardPass::drawQuads(std::vector<Quad>& quads, std::vector<float>& depth) {
    if (quads.empty()) return 0;
    std::vector<uint32_t> order(quads.size());
    std::iota(order.begin(), order.end(), 0u);
    // Only indices are sorted, so the quads stay in step with their depths. Blending mixes a quad
    // with what is already drawn, hence the greatest depth first.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
    corners_.clear();
    corners_.reserve(quads.size() * 4);
    for (uint32_t i : order) {
        const Quad& q = quads[i];
        glm::vec3 c = glm::make_vec3(q.centre), ax = glm::make_vec3(q.axisX), ay = glm::make_vec3(q.axisY);
        glm::vec4 color = glm::make_vec4(q.color), uv = glm::make_vec4(q.uv);
        // Corners run round the quad from minus both axes. uv holds left, top, right, bottom, so
        // the two lower corners take uv.w and the upper two uv.y.
        corners_.push_back({c - ax - ay, {uv.x, uv.w}, color});
        corners_.push_back({c + ax - ay, {uv.z, uv.w}, color});
        corners_.push_back({c + ax + ay, {uv.z, uv.y}, color});
        corners_.push_back({c - ax + ay, {uv.x, uv.y}, color});
    }
    // Bound before the index buffer, because the vertex array object records that binding.
    glBindVertexArray(vao_);
    vertices_.upload(corners_.data(), corners_.size() * sizeof(Corner));
    if (quads.size() > quadCapacity_) {
        // The same two triangles per quad, for as many quads as have ever been drawn at once.
        quadCapacity_ = std::max(quads.size(), quadCapacity_ * 2);
        // Growing at least twofold keeps rebuilds rare: from room for 100 quads, a batch of 101
        // makes room for 200, or 1200 indices. Quad 2 gets the indices 8, 9, 10 and 8, 10, 11.
        std::vector<uint32_t> idx;
        idx.reserve(quadCapacity_ * 6);
        for (uint32_t q = 0; q < quadCapacity_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        if (!quadIndices_) glGenBuffers(1, &quadIndices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    const GLsizei stride = sizeof(Corner);
    // The locations 0, 1 and 2 and their sizes must match the inputs declared in kVertex.
    gl::attribute(0, 3, GL_FLOAT, stride, offsetof(Corner, position));
    gl::attribute(1, 2, GL_FLOAT, stride, offsetof(Corner, uv));
    gl::attribute(2, 4, GL_FLOAT, stride, offsetof(Corner, color));
    glDrawElements(GL_TRIANGLES, GLsizei(quads.size() * 6), GL_UNSIGNED_INT, nullptr);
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
            // Billboards lie along the camera's own axes and so face it; other sprites keep the
            // direction of their transform.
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
            // Turns the camera's axes by the particle's angle: at 90 degrees c is 0 and s is 1, so
            // the quad's x axis points up and its y axis points left. The axes stay at right
            // angles, as the reach in add expects.
            glm::vec3 ax = (f.cameraRight * c + f.cameraUp * s) * half;
            glm::vec3 ay = (f.cameraUp * c - f.cameraRight * s) * half;
            // Local particles move with their system's transform; the others already hold world
            // positions.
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
    glUniform4fv(program_.uniform("uFogK"), 1, glm::value_ptr(f.fogK));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.texture(Sprite::atlas()));
    glUniform1i(program_.uniform("uAtlas"), 0);

    glEnable(GL_DEPTH_TEST);
    // The depth test still hides quads behind solid things, but without depth writes the quads do
    // not cut holes in one another.
    glDepthMask(GL_FALSE);
    // A negative scale or a view from behind reverses the winding, and culling would make such a
    // sprite vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(program_.uniform("uAdditive"), 0.0f);
    counts.drawCalls += drawQuads(blended_, blendedDepth_);
    // Additive quads only add light to what is there, so they come after all the blended ones,
    // whatever their depths.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUniform1f(program_.uniform("uAdditive"), 1.0f);
    counts.drawCalls += drawQuads(additive_, additiveDepth_);
    // Blending goes off and depth writes come back on, since a later pass or depth clear would
    // otherwise inherit this state.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return counts;
}
