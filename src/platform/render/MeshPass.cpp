/*
 * Draws a frame's meshes in two stages. prepare() walks the loose renderers and hands each visible
 * one to an instance batch or the see-through list, or passes it to the static geometry once it
 * has stayed still; it then lays the batches end to end in one array. draw() issues the calls in a
 * fixed order: static geometry, instances, light pools, then see-through meshes, which blend over
 * what is already there. The batches and lists are members so that their memory is reused from
 * frame to frame.
 */
#include "platform/render/MeshPass.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/Object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShading.h"

namespace {
// Meshes with faces longer than this, or wider than twice it, are big surfaces: as instances, lit
// per pixel; in the static geometry, cut into smaller triangles.
constexpr float kMaxEdge = 16.0f;
// Frames a renderer stays still before it joins the static geometry; each time it has moved
// again since, it waits twice as long, and after a few moves it stays an instance.
constexpr int kSettleFrames = 8;
constexpr int kMaxMoves = 3;

// The lengths of the first three columns are the scales along the axes. Taking the largest keeps a
// bounding sphere big enough under uneven scaling: (1, 3, 2) gives 3.
float maxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

void writeInstance(float* rows, float* color, float* emissive, const glm::mat4& m, const glm::vec4& c,
                   const glm::vec4& glow, bool glows) {
    // glm stores columns, so the indices are swapped to write rows. The bottom row is left out, as
    // it is 0, 0, 0, 1 for a world matrix.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col) rows[r * 4 + col] = m[col][r];
    std::copy_n(glm::value_ptr(c), 4, color);
    emissive[0] = glow.r, emissive[1] = glow.g, emissive[2] = glow.b, emissive[3] = glows ? 1.0f : 0.0f;
}
}  // namespace

MeshPass::MeshPass() : multiDraw_(epoxy_is_desktop_gl()) {
    using mesh_shading::vertexSource, mesh_shading::fragmentSource;
    // The order in both arrays matters: instanced_ is indexed by the perPixel flag and static_ by
    // whether a batch has lights.
    instanced_[0] = std::make_unique<gl::Program>("mesh", vertexSource(false, false, false), fragmentSource(false));
    instanced_[1] = std::make_unique<gl::Program>("mesh lit per pixel", vertexSource(false, true, false), fragmentSource(true));
    static_[0] = std::make_unique<gl::Program>("static mesh", vertexSource(true, false, false), fragmentSource(false));
    static_[1] = std::make_unique<gl::Program>("static mesh with lights", vertexSource(true, false, true), fragmentSource(false));
    dots_ = std::make_unique<gl::Program>("static dots", mesh_shading::dotVertexSource(), fragmentSource(false));
}

bool MeshPass::ok() const {
    return pools_.ok() && static_[0]->ok() && static_[1]->ok() && instanced_[0]->ok() && instanced_[1]->ok() && dots_->ok();
}

// Both sizes are taken after scaling: a longest edge of 5 at scale 4 is 20, over the limit of 16,
// so the mesh counts as big.
bool MeshPass::perPixel(const GpuMesh& mesh, float scale) const {
    return mesh.longestEdge * scale > kMaxEdge || mesh.radius * scale > 2 * kMaxEdge;
}

// Sorts every renderer into the static geometry, an instance batch or the see-through list.
void MeshPass::prepare(const FrameContext& frame, Counts& counts) {
    // Only the batches used last frame hold instances, so the others need no clearing.
    for (int b : used_) batches_[size_t(b)].instances.clear();
    used_.clear();
    clear_.clear();
    // Pixels per unit at a distance of 1; dividing by the depth below gives the size farther away.
    float perUnit = frame.pixelsPerUnit(1.0f);

    statics_.release();
    // This walks the live list. makeStill() and makeLoose() reorder it, so neither may run on a
    // renderer inside the loop.
    for (MeshRenderer* r : MeshRenderer::looseRenderers()) {
        glm::vec4 color = r->color();
        if (color.a <= 0.0f) continue;
        GpuMesh* mesh = library_.find(*r);
        if (!mesh) continue;

        // Still long enough (and opaque): it joins the static geometry.
        auto& slot = r->drawSlot;
        uint64_t change = r->transform().changeCount();
        // A change of colour or glow restarts the count just as a move does, since the static
        // geometry would have to be built again for it.
        if (change != slot.changeCount || color != slot.bakedColor || r->emissive != slot.bakedEmissive) {
            slot.changeCount = change;
            slot.bakedColor = color;
            slot.bakedEmissive = r->emissive;
            slot.stillFrames = 0;
        } else {
            ++slot.stillFrames;
        }
        const glm::mat4& model = r->transform().worldMatrix();
        float scale = maxScale(model);
        bool big = perPixel(*mesh, scale);
        // The wait is 8 frames at first, then 16 and 32 after one and two moves; from the third
        // move on this is never true. See-through meshes stay out because the static geometry is
        // drawn without blending.
        if (color.a >= 1.0f && slot.moves < kMaxMoves && slot.stillFrames >= (kSettleFrames << slot.moves)) {
            statics_.add(*r, *mesh, big);
            continue;
        }

        glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->centre, 1.0f));
        float radius = mesh->radius * scale;
        if (!frame.sphereVisible(centre, radius) || frame.lost(centre, radius)) continue;
        float depth = glm::dot(centre - frame.cameraPosition, frame.cameraForward);
        // With the camera inside the sphere or level with it, the division would give a
        // meaningless or negative size, so the mesh counts as huge and keeps its full detail.
        // Otherwise a radius of 1 at depth 50, with 1000 pixels per unit, gives 20 pixels.
        float radiusPixels = depth <= radius ? 1e9f : radius * perUnit / depth;
        if (radiusPixels < 1.0f) continue;  // under 2 pixels across
        GpuMesh* drawn = radiusPixels < 4.0f ? mesh->standIn : library_.forSize(*mesh, radiusPixels);
        ++counts.instances;
        if (color.a < 1.0f) {
            Clear& c = clear_.emplace_back();
            // See-through meshes are not batched, so they draw their own mesh with the plain world
            // matrix and need no fromUnit. The centre and radius are kept for choosing lights
            // later.
            c.depth = depth, c.mesh = drawn, c.perPixel = big, c.centre = centre, c.radius = radius;
            writeInstance(c.instance.rows, c.instance.color, c.instance.emissive, model, color, r->emissive, r->glows());
            continue;
        }
        // Boxes, spheres, cylinders... of all sizes: one batch per kind and number of sides.
        GpuMesh* shared = drawn->unit ? drawn->unit : drawn;
        // Two places per mesh id, the odd one for big surfaces: id 7 lands in 14 or, when big, in
        // 15.
        size_t index = size_t(shared->id) * 2 + size_t(big);
        // The library may have grown during this loop, so its current size is used. Resizing moves
        // the batches, so the reference below is taken only afterwards.
        if (index >= batches_.size()) batches_.resize(library_.size() * 2 + 2);
        Batch& batch = batches_[index];
        // Tested before the instance is added, so a batch enters used_ once per frame.
        if (batch.instances.empty()) used_.push_back(int(index));
        batch.mesh = shared;
        batch.perPixel = big;
        Instance& in = batch.instances.emplace_back();
        // fromUnit acts first, giving the unit shape its real size, and the world matrix then
        // places it.
        writeInstance(in.rows, in.color, in.emissive, drawn->unit ? model * drawn->fromUnit : model, color, r->emissive,
                      r->glows());
    }
    // Runs after the loop, when the renderers that settled this frame have been added.
    statics_.update(frame);
    // One upload for every instance of the frame.
    frameInstances_.clear();
    for (int b : used_) {
        Batch& batch = batches_[size_t(b)];
        // Batches of 3, 5 and 2 instances start at 0, 3 and 8.
        batch.first = frameInstances_.size();
        frameInstances_.insert(frameInstances_.end(), batch.instances.begin(), batch.instances.end());
    }
    statics_.collect(frame, staticDraws_);
    counts.staticBatches = statics_.batchCount();
}

// Uniform values stay with their program, so they are sent only when the program differs from the
// last one set. Other code that calls use() in between does no harm, as the program is bound here
// either way.
void MeshPass::setFrameUniforms(gl::Program& p, const FrameContext& f) {
    p.use();
    if (current_ == &p) return;
    current_ = &p;
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(f.sunDirection));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(f.sunColor));
    glUniform3fv(p.uniform("uAmbientSky"), 1, glm::value_ptr(f.ambientSky));
    glUniform3fv(p.uniform("uAmbientEquator"), 1, glm::value_ptr(f.ambientEquator));
    glUniform3fv(p.uniform("uAmbientGround"), 1, glm::value_ptr(f.ambientGround));
    glUniform4fv(p.uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform4fv(p.uniform("uFogK"), 1, glm::value_ptr(f.fogK));
}

// Sets uniforms of the program in use, so setFrameUniforms() has to come first. With no lights the
// arrays keep their old values and only the count changes.
void MeshPass::setLights(gl::Program& p, const FrameContext::LightSet& l) {
    glUniform1i(p.uniform("uLightCount"), l.count);
    if (!l.count) return;
    glUniform4fv(p.uniform("uLightPosition"), l.count, glm::value_ptr(l.position[0]));
    glUniform4fv(p.uniform("uLightColor"), l.count, glm::value_ptr(l.color[0]));
    glUniform4fv(p.uniform("uLightDirection"), l.count, glm::value_ptr(l.direction[0]));
}

// OpenGL ES 3.0 has no base instance for a draw, so the pointers themselves are moved to the
// batch's first instance. An Instance is 80 bytes, so for first = 3 the colour starts at 240 + 48
// = 288. The instance buffer must be bound before the pointers are set, because each one records
// the buffer bound at that moment.
void MeshPass::bindInstances(const GpuMesh& mesh, size_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const GLsizei stride = sizeof(Instance);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(first * sizeof(Instance) + offset); };
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissive)));
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(4 + r, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, rows) + r * 4 * sizeof(float)));
}

void MeshPass::drawStatic(const FrameContext& frame, Counts& counts) {
    for (const auto& d : staticDraws_.draws) {
        // Added before the skip, so a batch without index ranges still counts its members.
        counts.instances += d.members;
        if (!d.ranges) continue;
        gl::Program& p = *static_[d.lights.count > 0];
        setFrameUniforms(p, frame);
        setLights(p, d.lights);
        glBindVertexArray(d.vao);
        // Sizes and offsets run in parallel from firstRange on. The offsets are in bytes into the
        // index buffer, passed as pointers as OpenGL expects.
        const void* const* offsets = &staticDraws_.offsets[size_t(d.firstRange)];
        const GLsizei* sizes = &staticDraws_.counts[size_t(d.firstRange)];
        if (multiDraw_) {
            glMultiDrawElements(GL_TRIANGLES, sizes, GL_UNSIGNED_INT, offsets, d.ranges);
        } else {
            for (int i = 0; i < d.ranges; ++i) glDrawElements(GL_TRIANGLES, sizes[i], GL_UNSIGNED_INT, offsets[i]);
        }
        ++counts.drawCalls;
        for (int i = 0; i < d.ranges; ++i) counts.triangles += sizes[i] / 3;
    }
    const auto& firsts = staticDraws_.dotFirsts;
    const auto& sizes = staticDraws_.dotCounts;
    if (firsts.empty()) return;
    setFrameUniforms(*dots_, frame);
    glUniform1f(dots_->uniform("uPixelsPerUnit"), frame.pixelsPerUnit(1.0f));
    if (epoxy_is_desktop_gl()) glEnable(GL_PROGRAM_POINT_SIZE);  // always on in OpenGL ES
    glBindVertexArray(staticDraws_.dotVao);
    if (multiDraw_) {
        glMultiDrawArrays(GL_POINTS, firsts.data(), sizes.data(), GLsizei(firsts.size()));
    } else {
        for (size_t i = 0; i < firsts.size(); ++i) glDrawArrays(GL_POINTS, firsts[i], sizes[i]);
    }
    ++counts.drawCalls;
    // A point is a square of two triangles to the rasteriser.
    for (GLsizei n : sizes) counts.triangles += 2 * n;
}

// Returns all zeros, and draws nothing, when any of the programs failed.
MeshPass::Counts MeshPass::draw(const FrameContext& frame) {
    Counts counts;
    if (!ok()) return counts;
    auto start = std::chrono::steady_clock::now();
    prepare(frame, counts);
    counts.prepareMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Set afresh each frame, so the pass does not depend on the state left by whatever drew before
    // it.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    // The static geometry, each batch with the lights nearest it.
    current_ = nullptr;
    drawStatic(frame, counts);

    // Moving meshes, lit by the lights nearest the camera.
    FrameContext::LightSet nearCamera = frame.nearestLights(frame.cameraPosition, 40.0f);
    // Uploaded once before the loop; each batch then reads its own part through batch.first.
    if (!frameInstances_.empty()) instanceBuffer_.upload(frameInstances_.data(), frameInstances_.size() * sizeof(Instance));
    // Going through the batches by program switches at most once between the two, and a program
    // without batches is never set up.
    for (bool pp : {false, true}) {
        gl::Program& p = *instanced_[pp];
        bool set = false;
        for (int b : used_) {
            const Batch& batch = batches_[size_t(b)];
            if (batch.perPixel != pp) continue;
            if (!set) setFrameUniforms(p, frame), setLights(p, nearCamera), set = true;
            bindInstances(*batch.mesh, batch.first);
            glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.instances.size()));
            ++counts.drawCalls;
            counts.triangles += int(batch.mesh->indexCount / 3 * GLsizei(batch.instances.size()));
        }
    }

    counts.drawCalls += pools_.draw(frame);

    // See-through meshes: far to near, one by one (few of them), without writing depth.
    if (!clear_.empty()) {
        // Sorted before the instances are copied, so that instance i in the buffer belongs to
        // clear_[i].
        std::sort(clear_.begin(), clear_.end(), [](const Clear& a, const Clear& b) { return a.depth > b.depth; });
        std::vector<Instance> ordered;
        ordered.reserve(clear_.size());
        for (const Clear& c : clear_) ordered.push_back(c.instance);
        // This replaces the instances of the opaque batches, so it must come after the last of
        // their draws.
        instanceBuffer_.upload(ordered.data(), ordered.size() * sizeof(Instance));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so opaque meshes hide what lies behind them, but one see-through
        // mesh cannot cut away another.
        glDepthMask(GL_FALSE);
        for (size_t i = 0; i < clear_.size(); ++i) {
            const Clear& c = clear_[i];
            // Chosen for each mesh, unlike the moving opaque ones, which share the lights near the
            // camera.
            FrameContext::LightSet lights = frame.nearestLights(c.centre, c.radius);
            gl::Program& p = *instanced_[c.perPixel];
            setFrameUniforms(p, frame);
            setLights(p, lights);
            bindInstances(*c.mesh, i);
            glDrawElementsInstanced(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
            ++counts.drawCalls;
            counts.triangles += int(c.mesh->indexCount / 3);
        }
        // Put back because a depth mask left off would also stop the next clear of the depth
        // buffer.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return counts;
}
